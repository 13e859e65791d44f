// SerializableDictionaryBase: the empty non-generic type every SerializableDictionary derives from,
// so tools can recognise any of them without knowing the key and value types.
#pragma once

class SerializableDictionaryBase {};

// Readonly: marks a designer field as shown but not editable in the scene editor.
//
// C++ has no attributes that tools can read back, so the mark is an empty type: an editor that knows it
// shows the field that follows it greyed out. It holds nothing and does nothing while the game runs.
#pragma once

namespace TARSEL {

struct Readonly {};

} // namespace TARSEL

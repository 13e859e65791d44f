// MemoryReserve: a block of memory kept aside, given back the first time an allocation fails.
//
// Running out of memory throws std::bad_alloc, but the code that unwinds from it asks for memory too (a
// JSON document being destroyed, a scene being unloaded), and a throw from a destructor ends the program
// without a word. Given back at the first failure, the block lets the unwinding finish, so the program
// can say what happened and end with a status of its own.
#pragma once

namespace app {

class MemoryReserve {
public:
    MemoryReserve() = delete;

    // Sets the block aside and has the first failed allocation give it back before std::bad_alloc is
    // thrown; with no memory even for the block, there is none to give back.
    static void Keep();
};

} // namespace app

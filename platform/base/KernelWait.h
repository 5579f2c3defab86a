#pragma once

namespace platform {

// The calling thread's kernel id.
int currentThreadId();

// Whether a thread of this process sleeps in the kernel on something other than another of our threads (a futex): a
// read, an open or a listing that a hung file system may hold for good. True when the system will not tell.
bool heldByKernel(int threadId);

} // namespace platform

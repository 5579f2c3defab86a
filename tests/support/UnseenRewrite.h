#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// New bytes of the file's own length written over it in place, its modification time set back: its device, inode,
// size and time are as before, so only a read made afterwards tells. Fails the test when it cannot.
void rewriteUnseen(const std::filesystem::path& file, const std::string& bytes);

} // namespace testing_support

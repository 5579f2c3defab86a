/*
 * Overwrites a file in place and then puts its times back. A failed ASSERT leaves only this
 * function, so the calling test runs on unless it checks for a fatal failure.
 */
#include "tests/support/UnseenRewrite.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

void rewriteUnseen(const std::filesystem::path& file, const std::string& bytes)
{
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_EQ(static_cast<std::size_t>(before.st_size), bytes.size());
    // Without O_TRUNC or O_CREAT the same file is kept at its full length.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), 0);
    ::close(descriptor);
    ASSERT_EQ(written, static_cast<ssize_t>(bytes.size()));
    // Set after the write, which itself changes the modification time; the order is access, then
    // modification.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

} // namespace testing_support

#pragma once
// Runs test code where file permissions bind. Root writes files and folders whatever their
// permissions say, so a test of read-only files that may run as root runs its code in a forked
// child, which as root first becomes the unprivileged user nobody (uid and gid 65534).
#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

// Runs `body` in the child and returns what it returned: "" when everything held, else what did
// not. A child that does not exit normally gives a line saying so.
std::string runUnprivileged(const std::function<std::string()>& body);

// Whether this process may open `file` for writing / create a file in `folder`; a test checks
// them in the child first, so that it fails where its read-only files are not read-only.
bool canWrite(const std::filesystem::path& file);
bool canCreateIn(const std::filesystem::path& folder);

}  // namespace test_support

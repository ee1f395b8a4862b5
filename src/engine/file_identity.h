#pragma once

#include <string>

// True when the two names lead to the same file: the same device and inode
// when both exist (so "x.TRY", "./x.TRY", "../dir/x.TRY" and links agree),
// otherwise the same absolute path once "." and ".." are resolved.
bool SameFile(const std::string& a, const std::string& b);

// True when the name leads to an existing file system entry.
bool FileExists(const std::string& path);

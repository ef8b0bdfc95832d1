#pragma once

#include <filesystem>
#include <string>

// Checks the 100-byte header of an SQLite file before SQLite sees it. A damaged header makes
// SQLite answer "readonly database" or "unsupported file format", which cannot be told from a
// read-only medium by the answer alone; read here, such a file is known to be damaged. Returns
// why the header is not one a store can have, or "" when it is fine (or the file is empty or
// missing: those become stores).
std::string PrefsHeaderProblem(const std::filesystem::path& file);

#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// `isle prefs …`: inspects and edits the store in `dataDir`. `args` are the words after "prefs":
//   list                              every entry, sorted: key TAB kind TAB value
//   get KEY                           the value alone
//   set KEY int|float|string VALUE    int and float values must be the whole word, in range
//   delete KEY
//   wipe                              deletes every key
// Returns 0 on success, 1 on a runtime failure or when `get` finds no key (it prints nothing
// then), 2 on bad arguments (usage on `err`, the store untouched). list and get never create a
// store that is not there.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

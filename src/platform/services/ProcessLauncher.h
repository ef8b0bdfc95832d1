#pragma once

#include <string>
#include <vector>

// Starts a program from an argument vector - argv[0] is looked up on PATH, no shell reads any
// of it - and does not wait for it: the program runs detached (its parent is init, so it leaves
// no zombie behind), with standard input and output on /dev/null and no other open files.
// False when no process could be started; whether the program itself ran is not known.
class ProcessLauncher {
public:
    static bool LaunchDetached(const std::vector<std::string>& argv);
};

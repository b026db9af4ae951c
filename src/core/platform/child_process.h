#pragma once
// Other programs started by this one, always from an argument vector (never through a shell, so no
// word of a setting can turn into a command). child_process_posix.cpp and child_process_win32.cpp
// implement it.
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::os {

// A program whose standard input and output are pipes to this process; its standard error goes
// where ours goes. Ended (killed when it does not end by itself) when this object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up on PATH when it names no folder) with the rest as its arguments.
  // False, with the reason in error, when it cannot be started.
  bool Start(const std::vector<std::string>& argv, std::string& error);
  bool Started() const;
  // The program's process id while it is started.
  long Id() const;

  // Writes all of bytes to the program's input; false when it no longer reads.
  bool Write(std::string_view bytes);
  // Reads what the program wrote, waiting at most timeoutMs (< 0: no limit): the number of bytes
  // read, 0 when it closed its output (it ended), kError on a failure, kTimedOut when nothing came.
  static constexpr long kError = -1, kTimedOut = -2;
  long Read(char* buffer, size_t n, int timeoutMs);

  // Ends the program: closes its input, gives it graceMs to end by itself, then kills it. Gives its
  // exit code, or -1 when it was killed or its code cannot be told.
  int Stop(int graceMs);

 private:
  struct Native;
  Native* native_ = nullptr;
};

// Runs a program to its end with its standard output and error written to two files; gives its
// exit code, or -1 (and the reason in error) when it could not be started.
int RunToFiles(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
               std::string& error);

// The words of a command line kept as text (a setting): separated by blanks; a word holding blanks
// is written in double quotes. No other character is special.
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace harbrook::os

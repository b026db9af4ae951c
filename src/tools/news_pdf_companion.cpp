// jvtool in a build with the windows: "news --pdf" runs in the companion jvtool-pdf beside this
// executable, so that jvtool itself never loads Qt.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "config/app_context.h"
#include "news_pdf.h"

extern char** environ;

namespace harbrook::tool {

bool NewsPdfAvailable() { return true; }

std::optional<int> RunInPdfCompanion(const Context& ctx, const std::string& command, const Args& args) {
  const std::string path = (ExecutableFolder() / "jvtool-pdf").string();
  Args all{path};
  all.insert(all.end(), ctx.globalOptions.begin(), ctx.globalOptions.end());
  all.push_back(command);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The companion writes to the same standard output and error: what this process has buffered
  // goes first.
  std::cout.flush();
  std::cerr.flush();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    *ctx.err << "jvtool " << command << ": cannot start " << path << ": " << std::strerror(failed) << "\n";
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  *ctx.err << "jvtool " << command << ": jvtool-pdf ended by signal " << WTERMSIG(status) << "\n";
  return 1;
}

std::string WriteNewsPdf(const std::string&, const std::vector<NewsPdfPage>&) {
  return "PDF files are written by jvtool-pdf";  // never reached: the command runs there
}

}  // namespace harbrook::tool

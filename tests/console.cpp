#include "console.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {

// Points descriptor fd at a fresh temporary file holding content.
std::FILE* swap_in(int fd, const std::string& content) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr || std::fwrite(content.data(), 1, content.size(), file) != content.size() ||
      std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0 || dup2(fileno(file), fd) < 0) {
    throw std::runtime_error("cannot set up a temporary console file");
  }
  return file;
}

}  // namespace

std::string on_console(const std::string& input, const std::function<void()>& body) {
  std::fflush(stdout);
  const int saved_in = dup(0);
  const int saved_out = dup(1);
  std::FILE* in = swap_in(0, input);
  std::FILE* out = swap_in(1, "");
  // Drop whatever stdin buffered or remembered from an earlier run.
  std::clearerr(stdin);
  std::fseek(stdin, 0, SEEK_SET);
  body();
  std::fflush(stdout);
  // Empty stdin's buffer: a later seek would otherwise reuse these bytes.
  std::fflush(stdin);
  dup2(saved_in, 0);
  dup2(saved_out, 1);
  close(saved_in);
  close(saved_out);
  std::clearerr(stdin);
  std::string written;
  std::rewind(out);
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) written.append(chunk, n);
  std::fclose(in);
  std::fclose(out);
  return written;
}

}  // namespace testing_support

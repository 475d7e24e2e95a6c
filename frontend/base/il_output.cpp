// The IL output state (il_output.h): set when open_il_output creates the file,
// cleared by the writer and by il_discard, abandoned by the fatal exits.
#include "frontend/base/il_output.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "frontend/base/host.h"

IlOutputState il_output{nullptr, nullptr, nullptr};

void il_output_set(FILE* stream, const char* name) {
  il_output_forget();
  il_output.stream = stream;
  // Only a regular file that the run writes may be removed later: an output
  // such as a device or a FIFO ("-o /dev/null"), or a stream the run had
  // open already ("-o /dev/stdout"), keeps no name, so no way out of the run
  // (errors, a fatal end, a signal) can delete it.
  struct stat st;
  if (fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode) && output_descriptor(name) < 0) {
    const char* temp = output_temp_name(stream);
    il_output.target_name = strdup(name);
    il_output.file_name = strdup(temp ? temp : name);
  }
}

void il_output_forget() {
  const char* name = il_output.file_name;
  const char* target = il_output.target_name;
  il_output.file_name = nullptr;
  il_output.target_name = nullptr;
  il_output.stream = nullptr;
  std::free(const_cast<char*>(name));
  std::free(const_cast<char*>(target));
}

void il_output_abandon() {
  FILE* stream = il_output.stream;
  if (!stream && !il_output.file_name) return;
  il_output.stream = nullptr;
  abandon_output_file(stream);
  // The names stay recorded until the files are gone, so that a signal in
  // between still removes them.
  if (const char* name = il_output.file_name) unlink(name);
  struct stat st;
  const char* target = il_output.target_name;
  if (target && lstat(target, &st) == 0 && S_ISREG(st.st_mode)) unlink(target);
  il_output_forget();
}

void il_output_drop() {
  FILE* stream = il_output.stream;
  il_output.stream = nullptr;
  abandon_output_file(stream);
  il_output_forget();
}

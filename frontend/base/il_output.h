// The open IL output of a srcfront run: the stream created at start-up and its
// names. The IL writer fills and closes it; the exit routine and the
// signal handler remove the file when the run ends fatally.
#pragma once
#include <cstdio>

struct IlOutputState {
  FILE* stream;                  // the IL output opened at start-up; null when none is open
  const char* volatile file_name;  // the new file it writes (heap copy) when that is a
                                   // regular file, from its creation until the run's
                                   // outputs are put in place, else null
  const char* volatile target_name;  // the IL file's own name (heap copy) under the same
                                     // condition: the file a failed run leaves no copy of
};
extern IlOutputState il_output;

// Records a freshly opened IL output (the names are kept when it writes a
// regular file: the new file of open_output_file, or name itself).
void il_output_set(FILE* stream, const char* name);
// Forgets the stream and the names without touching the files.
void il_output_forget();
// Closes the stream (when still open) and removes the new file and any IL
// file of an earlier run, without reporting: the way out of a run that ends
// with a catastrophic error, the error limit or a command-line error.
void il_output_abandon();
// Closes the stream and removes the new file, leaving an IL file of an
// earlier run as it was, and forgets both: the way out of a run whose
// outputs are refused after it began.
void il_output_drop();

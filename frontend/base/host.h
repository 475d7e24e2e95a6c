// Host utilities: include and module directory lists, path
// handling, opening input and output files with their checks, redirecting the
// diagnostics stream, removing the IL file, the option and number parsers of
// the command line, and whether a position lies in an INCLUDE file.
#pragma once

#include "frontend/base/ending_signals.h"
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/base/diagnostics.h"


// A directory list cell, from mem_alloc.
struct dir_cell {
  const char* name;  // the directory as given
  dir_cell* next;
};
struct directory_list {
  dir_cell* head;  // first directory searched
  dir_cell* tail;
};

// A directory part interned for the source files read from it.
struct interned_dir {
  const char* text;  // pool string, up to and including the last separator
  size_t length;
  interned_dir* next;
};

struct HostState {
  directory_list include_dirs;    // INCLUDE search order: source directory, "-I", default
  directory_list module_dirs;     // "-M" directories; the first receives module files
  interned_dir* source_dirs;  // interned directory parts of the source files
  const char* source_name;  // the source operand: no output may be that file
};
extern HostState host;

// The classic option parser's state.
struct OptionState {
  int index;         // next command-line word (initially 1)
  int position;      // letter within the current word; 0 before a new word
  const char* arg;   // argument of the option just returned, or null
  bool messages;     // prints its own messages (initially on)
  int word;          // the word that held the option just returned
  bool missing_argument;  // '?' returned for an option whose argument is missing
};
extern OptionState opt;

void host_reset();           // empty lists, no source name
void option_parser_reset();  // index 1, messages on

void add_include_directory(const char* dir);
void add_module_directory(const char* dir);
void push_include_directory_front(const char* dir);
void clear_directory_list(directory_list* list);
// Appends $USR_INCLUDE, or "/usr/include/f90" when it is not set.
void add_default_include_directory();

// The later of the last "/" and "\\" (or a drive letter's ":"); null for "-"
// and for a path without one.
const char* last_path_separator(const char* path);
// The path up to and including its last separator ("" when none): a pool copy.
char* directory_of(const char* path);
// The same directory part, shared through the interned list.
const char* intern_directory(const char* path);
void clear_interned_directories();
// The part after the last separator with everything from its first "." on
// replaced by suffix (appended when there is no "."): a pool copy.
char* path_with_suffix(const char* path, const char* suffix);
// dir + "/" (unless dir is empty or ends in "/" or "\\") + name + suffix; name
// itself when dir and suffix are both empty. The separator is always "/": a
// "\\" separates no directories on this host, so "-I inc" or "-M mods" would
// otherwise name files beside those directories instead of in them. Into
// buffer when it is large enough, else a pool string. Null dir or suffix
// count as empty.
const char* make_path(const char* dir, const char* name, const char* suffix,
                      char* buffer, size_t buffer_size);

bool is_regular_file(const char* path);
// Why a file could not be opened or created, from the errno of the failed
// call: "no such file", "no folder \"DIR\"" (the path's folder is missing),
// "permission denied", "\"DIR\" is not a folder", "it is a folder", or the
// system's own text.
std::string open_failure_cause(const char* path, int err);
// A catalogue message about a file that could not be opened, as a catastrophic
// error at the current statement: the text with its arguments, then the path
// (unless the text names the file itself) and the cause.
[[noreturn]] void catastrophe_opening(int msg, const char* path, int err, diag_args args = {});
// The same with a cause of the caller's own.
[[noreturn]] void catastrophe_naming(int msg, const char* path, std::string_view cause,
                                     diag_args args = {});
// The same for a file looked for along several folders: every path tried,
// in order, each with why it did not open.
struct path_tried {
  std::string path;
  int err;  // errno of the failed open
};
[[noreturn]] void catastrophe_opening_any(int msg, const std::vector<path_tried>& tried);
// The same for a command-line error: format names the file with its "%s".
[[noreturn]] void command_line_error_opening(const char* format, const char* path, int err);
// Opens for reading ("rb" or "r"), reporting through the flags; null on failure.
FILE* open_input_file(const char* path, bool* not_found, bool* not_regular,
                      bool* empty_name, bool binary);
FILE* reopen_for_reading(const char* path);
// The descriptor that an output name stands for ("/dev/stdout" 1,
// "/dev/stderr" 2, "/dev/fd/N" and "/proc/self/fd/N" N), else -1. Such an
// output is written through a copy of the descriptor, never replaced.
int output_descriptor(const char* path);
// Refuses the source file itself (same name, or the same file by
// same_output_file) and names whose first extension is ".a" or ".f".
bool valid_output_name(const char* path);
// Opens "w", "wb", "w+" or "w+b" when the name is valid. The stream writes
// a new file beside path ("PATH.XXXXXX"), which takes the place of path only
// when it was written whole, so that a reader of path sees the old file or
// the new one whole, never part of one; a path that is there and is no
// regular file (a device, a FIFO) is written directly.
FILE* open_output_file(const char* path, bool binary, bool update,
                       bool* cannot_open, bool* invalid);
// Names an output's kind for message 261 ("raw listing") and the
// command-line text that refuses its name ("invalid raw-listing output file
// %s", a literal; null: the name is not the user's).
void describe_output(FILE* f, const char* what, const char* refusal);
void describe_diagnostics_output(const char* refusal);
// Flushes and closes an output of open_output_file; false when a write or
// the close failed (the new file is then removed). A whole file waits for
// put_outputs_in_place.
bool finish_output_file(FILE* f);
// Finishes an output and puts it in place at once; false when a write, the
// close or the rename failed (the new file is then removed and the old one
// stays).
bool close_output_file(FILE* f);
// Closes an output and removes what it wrote; the old file stays.
void abandon_output_file(FILE* f);
// The file an output writes until it is put in place, or null when it writes
// its target directly.
const char* output_temp_name(FILE* f);
// At the end of a run: every finished output renamed over its target.
// Null, or the kind of the first that failed.
const char* put_outputs_in_place();
// Marks a listing ("-L", "-X") as an output that a run ending at a fatal
// message of its own still puts in place, holding that message.
void keep_output_at_own_end(FILE* f);
// An output is refused (its name, or a file that cannot be created): the
// run ends at that command-line error as at any message of its own, so the
// listings put in place hold its echo. Every output of the run that is the
// file path names, and the new IL file, are dropped first: their earlier
// files stay as they were.
void drop_outputs_of_refused_file(const char* path);
// The run is ending because an output cannot be written, or memory ran out:
// its fatal end puts no output in place.
void withhold_outputs();
bool outputs_withheld();
// At a fatal end: every output removed but the diagnostics file, so that
// the earlier files stay as they were.
void end_outputs_on_fatal_end();
// At a fatal end that a message of the run's own brought (a missing INCLUDE
// file, the error limit): the outputs kept at such an end are finished and
// put in place together, every other one but the diagnostics file removed.
// Null, or the kind of the first that could not be written whole (nothing
// is then put in place).
const char* put_kept_outputs_in_place();
// From a signal handler: removes the new files of the outputs.
void remove_output_temps_on_signal();
// Points the standard error stream at a new file beside path (as
// open_output_file writes it); the file is created before the stream is
// touched, so a failure is still reported on the old stream.
void redirect_diagnostics(const char* path, bool* cannot_open, bool* invalid);
// At the end of the run: puts the diagnostics file in place when whole (every
// message reached it), else removes it, leaving the earlier file as it was.
// True when it is in place, or when there is none and whole.
bool finish_diagnostics_file(bool whole);
// Notes a file the run has opened to read, an INCLUDE file or a module file
// read on USE; an output with a name of it is refused (a command-line error
// naming the output, the run ends with every earlier file as it was).
void note_file_read(FILE* f, bool module);
// Whether path is an INCLUDE file (module false) or a module file (module
// true) that this run has read.
bool is_file_read(const char* path, bool module);
// Refuses an output named like path, a file the run itself writes.
void refuse_outputs_naming(const char* path);
void forget_files_read();

// Removes a file; failure is catastrophic error 260 with "intermediate language".
void delete_file(const char* path);

// The next option letter, '?' for a letter not in letters or an argument
// that is missing, -1 at the end of the options.
int get_option(int argc, char** argv, const char* letters);
// Decimal digits up to 2147483647; otherwise "invalid number: %s".
uint32_t parse_number_option(const char* text);

// A cleared three-word cell from the current pool with value in its last word.
struct list_cell {
  void* first;
  void* second;
  const void* value;
};
list_cell* new_list_cell(const void* value);


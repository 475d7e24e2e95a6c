// Host utilities: where the front end meets files, directories,
// the environment and the command line. Paths are joined with "/".
#include "frontend/base/host.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <unistd.h>

#include "frontend/base/diagnostics.h"
#include "frontend/base/il_output.h"
#include "frontend/base/link_target.h"
#include "frontend/base/options.h"
#include "frontend/base/pools.h"
#include "frontend/base/standard_descriptors.h"

HostState host{};
OptionState opt{1, 0, nullptr, true, 0, false};

namespace {

constexpr int msg_delete_failed = 260;
constexpr const char* default_include_dir = "/usr/include/f90";

void append(directory_list* list, const char* dir, bool front) {
  auto* cell = static_cast<dir_cell*>(mem_alloc(sizeof(dir_cell)));
  cell->name = dir;
  if (front) {
    cell->next = list->head;
    list->head = cell;
    if (!list->tail) list->tail = cell;
  } else {
    if (list->tail) list->tail->next = cell;
    else list->head = cell;
    list->tail = cell;
  }
}

char* pool_string(const char* text, size_t length) {
  return pool_copy_string(std::string_view(text, length));
}

size_t directory_length(const char* path) {
  const char* sep = last_path_separator(path);
  return sep ? static_cast<size_t>(sep - path) + 1 : 0;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void option_parser_reset() { opt = OptionState{1, 0, nullptr, true, 0, false}; }

void add_include_directory(const char* dir) { append(&host.include_dirs, dir, false); }
void add_module_directory(const char* dir) { append(&host.module_dirs, dir, false); }
void push_include_directory_front(const char* dir) { append(&host.include_dirs, dir, true); }

void clear_directory_list(directory_list* list) {
  for (dir_cell* c = list->head; c;) {
    dir_cell* next = c->next;
    std::free(c);
    c = next;
  }
  *list = directory_list{};
}

void add_default_include_directory() {
  const char* dir = std::getenv("USR_INCLUDE");
  add_include_directory(dir ? dir : default_include_dir);
}

const char* last_path_separator(const char* path) {
  if (std::strcmp(path, "-") == 0) return nullptr;
  const char* slash = std::strrchr(path, '/');
  const char* backslash = std::strrchr(path, '\\');
  const char* sep = slash > backslash ? slash : backslash;
  if (!sep && path[0] && path[1] == ':') sep = path + 1;
  return sep;
}

char* directory_of(const char* path) { return pool_string(path, directory_length(path)); }

const char* intern_directory(const char* path) {
  size_t length = directory_length(path);
  for (interned_dir* d = host.source_dirs; d; d = d->next)
    if (d->length == length && std::memcmp(d->text, path, length) == 0) return d->text;
  auto* d = static_cast<interned_dir*>(pool_alloc_zeroed(sizeof(interned_dir)));
  d->text = pool_string(path, length);
  d->length = length;
  d->next = host.source_dirs;
  host.source_dirs = d;
  return d->text;
}

void clear_interned_directories() { host.source_dirs = nullptr; }

char* path_with_suffix(const char* path, const char* suffix) {
  const char* base = path + directory_length(path);
  const char* dot = std::strchr(base, '.');
  std::string result(base, dot ? static_cast<size_t>(dot - base) : std::strlen(base));
  result += suffix;
  return pool_copy_string(result);
}

const char* make_path(const char* dir, const char* name, const char* suffix,
                      char* buffer, size_t buffer_size) {
  if (!dir) dir = "";
  if (!suffix) suffix = "";
  if (!*dir && !*suffix) return name;
  std::string result = dir;
  if (!result.empty() && result.back() != '/' && result.back() != '\\') result += '/';
  result += name;
  result += suffix;
  if (buffer && result.size() + 1 <= buffer_size) {
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return buffer;
  }
  return pool_copy_string(result);
}

bool is_regular_file(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder part of a path without its last separator ("" when none, "/"
// for a file at the root).
std::string folder_of(const char* path) {
  const char* sep = last_path_separator(path);
  if (!sep) return std::string();
  if (sep == path) return std::string(path, 1);
  return std::string(path, static_cast<size_t>(sep - path));
}

// The first folder along the path's folder part that does not exist or is
// not a folder ("" when every one is a folder).
std::string first_missing_folder(const std::string& folder, bool* not_a_folder) {
  *not_a_folder = false;
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    std::string prefix = folder.substr(0, at);
    struct stat st;
    if (stat(prefix.c_str(), &st) != 0) return prefix;
    if (!S_ISDIR(st.st_mode)) {
      *not_a_folder = true;
      return prefix;
    }
  }
  return std::string();
}

}  // namespace

std::string open_failure_cause(const char* path, int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "it is a folder";
    case ENOENT:
    case ENOTDIR: {
      std::string folder = folder_of(path);
      if (!folder.empty() && !is_directory(folder)) {
        bool not_a_folder = false;
        std::string missing = first_missing_folder(folder, &not_a_folder);
        if (missing.empty()) missing = folder;
        return not_a_folder ? "\"" + missing + "\" is not a folder" : "no folder \"" + missing + "\"";
      }
      if (err == ENOENT) return "no such file";
      break;
    }
    default:
      break;
  }
  // The system's text, begun in lower case like the texts above.
  std::string text = std::strerror(err);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

void catastrophe_opening(int msg, const char* path, int err, diag_args args) {
  catastrophe_naming(msg, path, open_failure_cause(path, err), args);
}

namespace {

// A path and why it did not open, as messages show them: "path" (cause).
std::string path_with_cause(const char* path, std::string_view cause) {
  return std::string("\"") + path + "\" (" + std::string(cause) + ")";
}

[[noreturn]] void catastrophe_text(const std::string& text) {
  report_diagnostic("%s", err_pos, sev_catastrophe, {text});
  exit_with_hook(sev_catastrophe);  // not reached
}

}  // namespace

void catastrophe_naming(int msg, const char* path, std::string_view cause, diag_args args) {
  std::string text = format_message(error_text(msg), args);
  // A text with a place for the file name has it already.
  if (std::string_view(error_text(msg)).find("%s") == std::string_view::npos)
    text += std::string(": ") + path_with_cause(path, cause);
  else
    text += " (" + std::string(cause) + ")";
  catastrophe_text(text);
}

void catastrophe_opening_any(int msg, const std::vector<path_tried>& tried) {
  std::string text = format_message(error_text(msg), {});
  const char* separator = ": ";
  for (const path_tried& t : tried) {
    text += separator + path_with_cause(t.path.c_str(), open_failure_cause(t.path.c_str(), t.err));
    separator = ", ";
  }
  catastrophe_text(text);
}

void command_line_error_opening(const char* format, const char* path, int err) {
  std::string text = format_message(format, {path}) + " (" + open_failure_cause(path, err) + ")";
  command_line_error("%s", {text});
}

FILE* open_input_file(const char* path, bool* not_found, bool* not_regular,
                      bool* empty_name, bool binary) {
  *not_found = *not_regular = *empty_name = false;
  if (!*path) {
    *empty_name = true;
    return nullptr;
  }
  FILE* f = std::fopen(path, binary ? "rb" : "r");
  if (!f) {
    *not_found = true;
    return nullptr;
  }
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    *not_regular = true;
    return nullptr;
  }
  return f;
}

FILE* reopen_for_reading(const char* path) { return std::fopen(path, "r"); }

int output_descriptor(const char* path) {
  if (std::strcmp(path, "/dev/stdout") == 0) return STDOUT_FILENO;
  if (std::strcmp(path, "/dev/stderr") == 0) return STDERR_FILENO;
  const char* digits = nullptr;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"})
    if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) digits = path + std::strlen(prefix);
  if (!digits || !*digits) return -1;
  int n = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9' || n > 100000) return -1;
    n = n * 10 + (*p - '0');
  }
  return n;
}

bool valid_output_name(const char* path) {
  const char* source = host.source_name;
  if (source) {
    if (std::strcmp(path, source) == 0) return false;
    if (std::strcmp(source, "-") == 0) {
      struct stat out_st, src_st;
      if (stat(path, &out_st) == 0 && fstat(STDIN_FILENO, &src_st) == 0 && same_file(out_st, src_st))
        return false;
    } else if (same_output_file(path, source)) {
      return false;
    }
  }
  const char* base = path + directory_length(path);
  const char* dot = std::strchr(base, '.');
  if (!dot) return true;
  return std::strcmp(dot, ".a") != 0 && std::strcmp(dot, ".f") != 0;
}

namespace {
// The outputs of the run that are written beside their targets, from the
// creation of the new file until it is put in place or removed. The signal
// handler reads the table; it is changed only with the signals held, so the
// handler never sees it half changed, and it grows as a run writes more
// files (one per module) than it holds.
struct ReplacingOutput {
  FILE* stream;          // the open stream; null once written whole (or a free row)
  char* volatile temp;   // the file written (heap copy); null: a free row
  char* target;          // the file it replaces when the run completes (heap copy)
  char* given;           // the name as given, for a refusal (heap copy)
  const char* refusal;   // the command-line text refusing that name, or null
  const char* what;      // the kind of file for message 261
  bool diagnostics;      // the diagnostics file ("-S")
  bool kept_at_own_end;  // a listing: put in place when the run ends at its own message
};
// The diagnostics file ("-S"), an output written beside its file whose
// descriptor the standard error stream shares; null while the messages go to
// the standard error stream itself.
FILE* diagnostics_file = nullptr;
ReplacingOutput* volatile replacing = nullptr;
volatile size_t replacing_count = 0;

// A file that an INCLUDE line or a USE statement of the run has read:
// identified by device and inode, so that any name of it is known again.
struct FileRead {
  dev_t device;
  ino_t inode;
  bool module;  // a module file read on USE; else an INCLUDE file
};
std::vector<FileRead> files_read;

// An output written to a descriptor the run had open already ("/dev/stdout",
// "/dev/fd/N"): the descriptor and the file behind it, so that no second
// output of the run goes to the same stream.
struct DescriptorOutput {
  FILE* stream;
  int named;  // the descriptor the name stands for
  dev_t device;
  ino_t inode;
  bool shared;  // a regular file or a pipe: what two outputs would mix in
};
std::vector<DescriptorOutput> descriptor_outputs;

bool withheld = false;  // the fatal end puts no output in place

// Whether st is a file in which two outputs would be mixed: a regular file
// or a pipe (a device such as /dev/null takes any number of outputs).
bool mixes_outputs(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode); }

// True when descriptor `named` (identified by st, when known) is a stream
// that another output of the run writes already.
bool descriptor_taken(int named, const struct stat* st) {
  for (const DescriptorOutput& d : descriptor_outputs) {
    if (d.named == named) return true;
    if (st && d.shared && mixes_outputs(*st) && d.device == st->st_dev && d.inode == st->st_ino)
      return true;
  }
  return false;
}

// True when path names the file behind a descriptor output of the run.
bool file_behind_descriptor_output(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (const DescriptorOutput& d : descriptor_outputs)
    if (d.shared && d.device == st.st_dev && d.inode == st.st_ino) return true;
  return false;
}

void forget_descriptor_output(FILE* f) {
  for (size_t i = 0; i < descriptor_outputs.size(); ++i)
    if (descriptor_outputs[i].stream == f) {
      descriptor_outputs.erase(descriptor_outputs.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

bool in_use(const ReplacingOutput& r) { return r.temp || r.stream; }

ReplacingOutput* replacing_row(FILE* f) {
  for (size_t i = 0; f && i < replacing_count; ++i)
    if (replacing[i].stream == f) return &replacing[i];
  return nullptr;
}

// A free row, the table grown when it has none; null when memory ran out.
// Called with the signals held.
ReplacingOutput* free_row() {
  size_t count = replacing_count;
  for (size_t i = 0; i < count; ++i)
    if (!in_use(replacing[i])) return &replacing[i];
  size_t grown_count = count ? 2 * count : 8;
  auto* grown = new (std::nothrow) ReplacingOutput[grown_count]();
  if (!grown) return nullptr;
  for (size_t i = 0; i < count; ++i) grown[i] = replacing[i];
  ReplacingOutput* old = replacing;
  replacing = grown;
  replacing_count = grown_count;
  delete[] old;
  return &grown[count];
}

// Called with the signals held.
void forget_row(ReplacingOutput* r) {
  char* temp = r->temp;
  r->temp = nullptr;
  std::free(temp);
  std::free(r->target);
  std::free(r->given);
  *r = ReplacingOutput{};
}

// Removes the new file of a row and forgets it; the earlier file stays.
void drop_row(ReplacingOutput* r) {
  SignalsHeld held;
  if (r->stream) std::fclose(r->stream);
  if (r->temp) unlink(r->temp);
  forget_row(r);
}

// Renames a finished row's file over its target; false (the new file
// removed) when that fails.
bool rename_into_place(ReplacingOutput* r) {
  SignalsHeld held;
  bool ok = std::rename(r->temp, r->target) == 0;
  if (!ok) unlink(r->temp);
  forget_row(r);
  return ok;
}

// A new file beside path, "PATH.XXXXXX", with the permissions of the file it
// replaces (those a new file gets when there is none), as a file written in
// place would keep them.
FILE* create_beside(const char* path, const char* mode, std::string* temp) {
  *temp = std::string(path) + ".XXXXXX";
  int fd = mkstemp(temp->data());
  if (fd < 0) return nullptr;
  struct stat old;
  mode_t permissions;
  if (stat(path, &old) == 0) {
    permissions = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    permissions = 0666 & ~mask;
  }
  if (fchmod(fd, permissions) != 0) {}  // the file stays private at worst
  FILE* f = fdopen(fd, mode);
  if (!f) {
    int err = errno;
    close(fd);
    unlink(temp->c_str());
    errno = err;
  }
  return f;
}

// True when path is the same file as an output this run has open or written
// (other than the one that the new file is to take the place of): two
// outputs of one run written to one file would leave only the one put in
// place last.
bool open_as_another_output(const char* path, FILE* taking_place_of) {
  for (size_t i = 0; i < replacing_count; ++i) {
    const ReplacingOutput& r = replacing[i];
    if (in_use(r) && !(r.stream && r.stream == taking_place_of) && same_output_file(path, r.target))
      return true;
  }
  return file_behind_descriptor_output(path);
}

// True when the stream behind descriptor `named` is the file of an output
// this run writes beside its place: the place, or the new file itself (the
// standard error stream once "-S" points it there).
bool descriptor_is_replacing_output(const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  auto same = [&st](const char* path) {
    struct stat out;
    return path && stat(path, &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino;
  };
  for (size_t i = 0; i < replacing_count; ++i) {
    const ReplacingOutput& r = replacing[i];
    if (in_use(r) && (same(r.target) || same(r.temp))) return true;
  }
  return false;
}

FILE* open_output_replacing(const char* path, bool binary, bool update, bool* cannot_open,
                            bool* invalid, FILE* taking_place_of) {
  *cannot_open = *invalid = false;
  if (!valid_output_name(path) || open_as_another_output(path, taking_place_of)) {
    *invalid = true;
    return nullptr;
  }
  const char* mode = update ? (binary ? "w+b" : "w+") : (binary ? "wb" : "w");
  // "/dev/stdout" and its kind name a stream the run has open already: the
  // output goes there, after what it holds, as the standard output itself
  // would take it. Renamed over, or opened anew, a file behind it would lose
  // what others wrote there.
  // Two outputs on one such stream would be mixed into one another: the
  // second is refused, as an output named like another output is.
  int named = output_descriptor(path);
  if (named >= 0) {
    struct stat named_st;
    bool known = fstat(named, &named_st) == 0;
    if (descriptor_taken(named, known ? &named_st : nullptr) ||
        (known && descriptor_is_replacing_output(named_st))) {
      *invalid = true;
      return nullptr;
    }
    // A descriptor open only for reading (a standard output that the run
    // was started with closed, see keep_standard_descriptors_taken) takes
    // no output: it is refused as a closed one is.
    int refusal = descriptor_refusal(named, O_WRONLY);
    // A standard error that the run was started with closed takes no
    // output either: what stands in its place takes messages only so as to
    // lose them. Once "-S" has put a file of the run's own there, it is
    // that file.
    if (!refusal && named == STDERR_FILENO && !diagnostics_file &&
        standard_descriptor_started_closed(STDERR_FILENO))
      refusal = EBADF;
    int fd = refusal ? -1 : fcntl(named, F_DUPFD_CLOEXEC, 3);
    if (refusal) errno = refusal;
    FILE* f = fd >= 0 ? fdopen(fd, mode) : nullptr;
    if (!f) {
      int err = errno;
      if (fd >= 0) close(fd);
      errno = err;
      *cannot_open = true;
      return nullptr;
    }
    descriptor_outputs.push_back(DescriptorOutput{f, named, known ? named_st.st_dev : dev_t{},
                                                  known ? named_st.st_ino : ino_t{},
                                                  known && mixes_outputs(named_st)});
    return f;
  }
  // A target that is there and is no regular file (a device, a FIFO) is
  // written as it is: nothing can be renamed over it.
  struct stat st;
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) {
    FILE* f = std::fopen(path, mode);
    if (!f) *cannot_open = true;
    return f;
  }
  // A symbolic link keeps pointing where it did: the file it names is the
  // one replaced.
  std::string target = output_link_target(path);
  if (target.empty()) {  // a looping link: errno says so
    *cannot_open = true;
    return nullptr;
  }
  // The new file is in the table from the moment it is created, so that a
  // signal never leaves it behind.
  SignalsHeld held;
  ReplacingOutput* row = free_row();
  if (!row) {
    errno = ENOMEM;
    *cannot_open = true;
    return nullptr;
  }
  std::string temp;
  FILE* f = create_beside(target.c_str(), mode, &temp);
  if (!f) {
    *cannot_open = true;
    return nullptr;
  }
  row->temp = strdup(temp.c_str());
  row->target = strdup(target.c_str());
  row->given = strdup(path);
  row->what = "output";
  row->stream = f;
  return f;
}
}  // namespace

FILE* open_output_file(const char* path, bool binary, bool update,
                       bool* cannot_open, bool* invalid) {
  return open_output_replacing(path, binary, update, cannot_open, invalid, nullptr);
}

const char* output_temp_name(FILE* f) {
  ReplacingOutput* r = replacing_row(f);
  return r ? r->temp : nullptr;
}

void describe_output(FILE* f, const char* what, const char* refusal) {
  if (ReplacingOutput* r = replacing_row(f)) {
    r->what = what;
    r->refusal = refusal;
  }
}

void describe_diagnostics_output(const char* refusal) {
  describe_output(diagnostics_file, "error output", refusal);
}

bool finish_output_file(FILE* f) {
  if (!f) return true;
  ReplacingOutput* r = replacing_row(f);
  bool ok = std::fflush(f) == 0 && !std::ferror(f);
  if (std::fclose(f) != 0) ok = false;
  if (!r) return ok;
  SignalsHeld held;
  r->stream = nullptr;
  if (!ok) {
    unlink(r->temp);
    forget_row(r);
  }
  return ok;
}

bool close_output_file(FILE* f) {
  ReplacingOutput* r = replacing_row(f);
  if (!finish_output_file(f)) return false;
  return !r || rename_into_place(r);
}

void abandon_output_file(FILE* f) {
  if (!f) return;
  forget_descriptor_output(f);
  if (ReplacingOutput* r = replacing_row(f)) {
    drop_row(r);
  } else {
    std::fclose(f);
  }
}

const char* put_outputs_in_place() {
  const char* failed = nullptr;
  for (size_t i = 0; i < replacing_count; ++i) {
    ReplacingOutput* r = &replacing[i];
    if (!r->stream && r->temp && !rename_into_place(r) && !failed) failed = r->what;
  }
  return failed;
}

void keep_output_at_own_end(FILE* f) {
  if (ReplacingOutput* r = replacing_row(f)) r->kept_at_own_end = true;
}

void withhold_outputs() { withheld = true; }
bool outputs_withheld() { return withheld; }

const char* put_kept_outputs_in_place() {
  // Every kept output is finished before any is put in place: one that
  // cannot be written whole leaves every earlier file as it was.
  const char* failed = nullptr;
  for (size_t i = 0; i < replacing_count; ++i) {
    ReplacingOutput* r = &replacing[i];
    if (!in_use(*r) || r->diagnostics) continue;
    if (!r->kept_at_own_end) {
      drop_row(r);
    } else if (r->stream) {
      const char* what = r->what;
      if (!finish_output_file(r->stream) && !failed) failed = what;
    }
  }
  if (failed) {
    end_outputs_on_fatal_end();
    return failed;
  }
  // Together, with the signals held: a signal finds all of them in place
  // or none.
  SignalsHeld held;
  return put_outputs_in_place();
}

void end_outputs_on_fatal_end() {
  // The diagnostics file takes messages to the very end of the run: it is
  // put in place last (finish_diagnostics_file).
  for (size_t i = 0; i < replacing_count; ++i)
    if (in_use(replacing[i]) && !replacing[i].diagnostics) drop_row(&replacing[i]);
}

void remove_output_temps_on_signal() {
  ReplacingOutput* rows = replacing;
  size_t count = replacing_count;
  for (size_t i = 0; i < count; ++i)
    if (const char* temp = rows[i].temp) unlink(temp);
}

void redirect_diagnostics(const char* path, bool* cannot_open, bool* invalid) {
  FILE* f = open_output_replacing(path, false, false, cannot_open, invalid, diagnostics_file);
  if (!f) return;
  std::fflush(stderr);
  if (diagnostics_first_stderr < 0) diagnostics_first_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (dup2(fileno(f), STDERR_FILENO) < 0) {
    int err = errno;
    abandon_output_file(f);
    errno = err;
    *cannot_open = true;
    return;
  }
  // A second "-S" takes the place of the first, whose file stays as it was.
  abandon_output_file(diagnostics_file);
  diagnostics_file = f;
  if (ReplacingOutput* r = replacing_row(f)) r->diagnostics = true;
}

bool finish_diagnostics_file(bool whole) {
  FILE* f = diagnostics_file;
  diagnostics_file = nullptr;
  if (!f) return whole;
  if (!whole) {
    abandon_output_file(f);
    return false;
  }
  return close_output_file(f);
}

namespace {
// Drops the output of row r, a file that a refusal names: its new file is
// removed and its earlier file stays. The messages of a diagnostics file go
// back where they went before "-S"; a listing takes no more echoes.
void drop_refused_row(ReplacingOutput* r) {
  if (r->diagnostics) {
    std::fflush(stderr);
    if (diagnostics_first_stderr >= 0) dup2(diagnostics_first_stderr, STDERR_FILENO);
    std::clearerr(stderr);
    FILE* f = diagnostics_file;
    diagnostics_file = nullptr;
    abandon_output_file(f);
    return;
  }
  if (r->stream && r->stream == il_output.stream) {
    il_output_drop();
    return;
  }
  if (r->stream && r->stream == diag.raw_listing_file) diag.raw_listing_file = nullptr;
  if (r->stream && r->stream == driver_options.xref_file) driver_options.xref_file = nullptr;
  drop_row(r);
}

// Refuses the output of row i as its name would be refused on the command
// line.
[[noreturn]] void refuse_output(size_t i) {
  const char* refusal = replacing[i].refusal;
  std::string name = replacing[i].given;
  std::string target = replacing[i].target;
  drop_outputs_of_refused_file(target.c_str());
  command_line_error(refusal, {name});
}
}  // namespace

void drop_outputs_of_refused_file(const char* path) {
  // The new IL file goes too: the earlier one stays, as the refusal found it.
  il_output_drop();
  for (size_t i = 0; i < replacing_count; ++i)
    if (in_use(replacing[i]) && same_output_file(path, replacing[i].target))
      drop_refused_row(&replacing[i]);
}

void note_file_read(FILE* f, bool module) {
  struct stat st;
  if (!f || fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return;
  files_read.push_back(FileRead{st.st_dev, st.st_ino, module});
  // An output named like the file would replace what the run reads: it is
  // refused as a name on the command line is.
  for (size_t i = 0; i < replacing_count; ++i) {
    const ReplacingOutput& r = replacing[i];
    struct stat out;
    if (in_use(r) && r.refusal && stat(r.target, &out) == 0 && out.st_dev == st.st_dev &&
        out.st_ino == st.st_ino)
      refuse_output(i);
  }
}

bool is_file_read(const char* path, bool module) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (const FileRead& f : files_read)
    if (f.module == module && f.device == st.st_dev && f.inode == st.st_ino) return true;
  return false;
}

void refuse_outputs_naming(const char* path) {
  for (size_t i = 0; i < replacing_count; ++i) {
    const ReplacingOutput& r = replacing[i];
    if (in_use(r) && r.refusal && same_output_file(path, r.target)) refuse_output(i);
  }
}

void forget_files_read() { files_read.clear(); }

void host_reset() {
  clear_directory_list(&host.include_dirs);
  clear_directory_list(&host.module_dirs);
  host.source_dirs = nullptr;
  host.source_name = nullptr;
  forget_files_read();
  descriptor_outputs.clear();
  withheld = false;
}

void delete_file(const char* path) {
  if (std::remove(path) != 0) catastrophe_here(msg_delete_failed, {"intermediate language"});
}

int get_option(int argc, char** argv, const char* letters) {
  opt.arg = nullptr;
  opt.missing_argument = false;
  if (opt.position == 0) {
    if (opt.index >= argc || !argv[opt.index]) return -1;
    const char* w = argv[opt.index];
    if (w[0] != '-' || w[1] == '\0') return -1;
    if (w[1] == '-') {
      ++opt.index;
      if (w[2] == '\0') return -1;  // "--" alone ends the options and is passed
      // A longer word beginning with "--" is no option of ours: the whole
      // word is rejected as one.
      opt.word = opt.index - 1;
      if (opt.messages) std::fprintf(stderr, "%s: illegal option -- %c\n", argv[0], '-');
      return '?';
    }
    opt.position = 1;
  }
  const char* w = argv[opt.index];
  opt.word = opt.index;
  int at = opt.position++;
  char c = w[at];
  bool word_done = w[opt.position] == '\0';
  const char* spec = c != ':' ? std::strchr(letters, c) : nullptr;
  if (!spec) {
    if (opt.messages) std::fprintf(stderr, "%s: illegal option -- %c\n", argv[0], c);
    if (word_done) {
      ++opt.index;
      opt.position = 0;
    }
    return '?';
  }
  if (spec[1] != ':') {
    if (word_done) {
      ++opt.index;
      opt.position = 0;
    }
    return c;
  }
  ++opt.index;
  opt.position = 0;
  if (!word_done) {
    opt.arg = w + at + 1;
    return c;
  }
  if (opt.index >= argc || !argv[opt.index]) {
    if (opt.messages) std::fprintf(stderr, "%s: option requires an argument -- %c\n", argv[0], c);
    opt.missing_argument = true;
    return '?';
  }
  opt.arg = argv[opt.index++];
  return c;
}

uint32_t parse_number_option(const char* text) {
  uint64_t value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') command_line_error("invalid number: %s", {text});
    value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value > 2147483647u) command_line_error("invalid number: %s", {text});
  }
  return static_cast<uint32_t>(value);
}

list_cell* new_list_cell(const void* value) {
  auto* cell = static_cast<list_cell*>(pool_alloc_zeroed(sizeof(list_cell)));
  cell->value = value;
  return cell;
}

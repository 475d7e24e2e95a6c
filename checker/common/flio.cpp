// File units: opening, reading, writing, positioning and closing text files,
// binary streams, binary record files and bit-packed streams; temporary files;
// the C preprocessor; the working directory; finding the checker's own files.
#include "checker/common/flio.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "checker/common/error.h"
#include "frontend/base/ending_signals.h"
#include "frontend/base/link_target.h"
#include "checker/common/qmalloc.h"

FlioState flio;

namespace {

constexpr int text_buffer = 65536;
constexpr int record_buffer = 512;
constexpr int write_retries = 11;
constexpr int drop_piece = 300;

// The signals whose default action ends the process and that come from
// outside the run (an interrupt, a termination request, a closed terminal's
// hangup, a quit, a timer, a CPU-time limit, a user's signal, the real-time
// signals): the handler removes the outputs' new files before the signal
// ends the run. The faults of the program itself (a bad address, an abort)
// are not among them.
const sigset_t& ending_signals() {
  static const sigset_t set = [] {
    sigset_t s;
    run_ending_signals(&s);
    return s;
  }();
  return set;
}

// The signals that a write can raise: a write to a pipe whose reader has
// gone, a write beyond the file-size limit. The run ignores them, so that
// such a write fails as a write (a message and status 4) instead of ending
// the process; the preprocessor gets them back as the run found them.
constexpr int write_signals[] = {SIGPIPE, SIGXFSZ};

// Renames an output's new file over its place; false, with errno, when that
// fails. From the first output put in place to the end of the process the
// ending signals wait: a run whose outputs are new ends with its own status,
// never by a signal that would say they were left as they were.
bool put_in_place(const char* temp, const char* target) {
  if (!flio.signals_held_to_end) {
    block_run_signals(&flio.mask_before_end);
    flio.signals_held_to_end = true;
  }
  return ::rename(temp, target) == 0;
}

// The write signals that the run ignores and was not started ignoring.
sigset_t write_signals_ignored;

void end_outputs_at_exit();
void install_signal_handlers();

qlist* flio_pool() {
  static bool exit_hook = false;
  if (!exit_hook) {
    // Registered before any other exit routine, so that it runs after them
    // all: a report they complete is whole when it is put in place.
    exit_hook = true;
    std::atexit(end_outputs_at_exit);
    install_signal_handlers();
  }
  if (flio.pool == nullptr) flio.pool = qcreate(1, "flio");
  return flio.pool;
}

fileunit* unit_of(int unit) {
  if (unit < 1 || unit > maxunits) return nullptr;
  return &flio.units[unit];
}

// The unit, which must be open; otherwise an internal error naming the routine.
fileunit& open_unit(int unit, const char* routine) {
  fileunit* u = unit_of(unit);
  if (u == nullptr || u->kind == FK_FREE) interr(routine);
  return *u;
}

// Creates a fresh temporary file; returns its descriptor and its name in
// path, or -1 after the fatal "can't create" naming where it failed.
int make_temp(std::string& path) {
  int fd = make_temp_in(temp_dirs(), path);
  if (fd < 0) {
    flio.failedname = path;
    errf("@F-STMCRT", "\ncan't create %s", path);
  }
  return fd;
}

// Removes the new file that open_beside made and no unit has taken.
void forget_pending_temp() {
  SignalsHeld held;
  if (flio.pending_temp == nullptr) return;
  ::unlink(flio.pending_temp);
  std::free(flio.pending_temp);
  flio.pending_temp = nullptr;
}

// Opens name for writing ("w", "w+", "w+b"...). The stream writes a new file
// beside it, "NAME.XXXXXX" (temp), which is to be renamed over target: name,
// or the file that name links to, so that a symbolic link stays a link. The
// new file takes the mode of the file it replaces (a new file's mode when
// there is none). A name that is there and is no regular file (a device, a
// FIFO) is opened directly, as nothing can be renamed over it: target and
// temp are then empty. Null, with errno, when the file cannot be created.
FILE* open_beside(const std::string& name, const char* fmode, std::string& target,
                  std::string& temp) {
  target.clear();
  temp.clear();
  struct stat st;
  bool there = ::stat(name.c_str(), &st) == 0;
  if (there && !S_ISREG(st.st_mode)) return std::fopen(name.c_str(), fmode);
  std::string to = output_link_target(name);
  if (to.empty()) return nullptr;  // a looping link (errno ELOOP)
  // The file and its new file are kept by their whole paths, so that a run
  // that changes its folder later (-Z curdir=) still puts the file in place.
  if (to[0] != '/') {
    std::string here;
    if (char* cwd = ::getcwd(nullptr, 0)) {
      here = cwd;
      std::free(cwd);
    }
    if (!here.empty()) to = (here.back() == '/' ? here : here + "/") + to;
  }
  mode_t mode;
  if (there) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string fresh = to + ".XXXXXX";
  int fd;
  {
    // Recorded as it is made, until the unit takes it (keep_new_file).
    SignalsHeld held;
    fd = ::mkstemp(fresh.data());
    if (fd < 0) return nullptr;
    flio.pending_temp = ::strdup(fresh.c_str());
  }
  if (::fchmod(fd, mode) != 0) {
  }  // the new file stays private at worst
  FILE* fp = ::fdopen(fd, fmode);
  if (fp == nullptr) {
    int err = errno;
    ::close(fd);
    forget_pending_temp();
    errno = err;
    return nullptr;
  }
  target = to;
  temp = fresh;
  return fp;
}

// A stream of its own on the standard output the run started with, written
// directly (it is never truncated, and may take no reading); null, with
// errno, when there is none.
FILE* open_standard_output() {
  int fd = ::fcntl(flio.real_stdout > 0 ? flio.real_stdout : STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) return nullptr;
  FILE* fp = ::fdopen(fd, "w");
  if (fp == nullptr) {
    int err = errno;
    ::close(fd);
    errno = err;
  }
  return fp;
}

// The unit takes the new file made by open_beside (temp, to replace target
// when whole), so that from now on the unit removes it.
void keep_new_file(fileunit& u, const std::string& target, const std::string& temp) {
  qlist* pool = flio_pool();
  char* t = qstore(pool, target);
  char* n = qstore(pool, temp);
  SignalsHeld held;
  u.target = t;
  u.temp = n;
  std::free(flio.pending_temp);
  flio.pending_temp = nullptr;
}

// An ending signal: the new files of the outputs go (the files they were to
// replace stay as they were), then the signal ends the process as it would
// have without the handler. Only async-signal-safe calls.
extern "C" void on_ending_signal(int sig) {
  flio_remove_temporaries();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // delivered when the handler returns, the signal unblocked
}

// A signal that the run was started with ignored stays ignored: a hangup
// under nohup, an interrupt in a script's background job.
void install_signal_handlers() {
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (sigismember(&ending_signals(), sig) != 1 || !run_takes_signal(sig)) continue;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    action.sa_mask = ending_signals();
    action.sa_flags = 0;
    sigaction(sig, &action, nullptr);
  }
  sigemptyset(&write_signals_ignored);
  for (int sig : write_signals) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    ::signal(sig, SIG_IGN);
    sigaddset(&write_signals_ignored, sig);
  }
}

// In the preprocessor's process, before it runs its command: no signal
// takes this run's handler, and the write signals are as the run found
// them.
void restore_signals_for_child() {
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    struct sigaction old {};
    if (sigismember(&ending_signals(), sig) == 1 && sigaction(sig, nullptr, &old) == 0 &&
        old.sa_handler == on_ending_signal)
      ::signal(sig, SIG_DFL);
    if (sigismember(&write_signals_ignored, sig) == 1) ::signal(sig, SIG_DFL);
  }
}

// Forgets the new file of an output written beside its file, removing it
// unless it was put in place; errno stays.
void drop_new_file(fileunit& u, bool remove = true) {
  if (u.temp == nullptr) return;
  int err = errno;
  SignalsHeld held;
  if (remove) ::unlink(u.temp);
  qfree(u.temp);
  qfree(u.target);
  u.temp = u.target = nullptr;
  errno = err;
}

// Removes the preprocessor's files of the source being read, if any, and
// forgets their names.
void forget_cpp_temps() {
  SignalsHeld held;
  for (char*& name : flio.cpp_temps) {
    if (name == nullptr) continue;
    ::unlink(name);
    std::free(name);
    name = nullptr;
  }
}

// Frees the row of a held output: it is free again.
void free_held_output(HeldOutput& h) {
  std::free(h.temp);
  std::free(h.target);
  std::free(h.name);
  h = HeldOutput{};
}

// Removes the new files of the outputs that wait to be put in place and
// forgets them: the files they were to replace stay as they were.
void forget_held_outputs() {
  SignalsHeld held;
  for (HeldOutput& h : flio.held) {
    if (h.temp == nullptr) continue;
    ::unlink(h.temp);
    free_held_output(h);
  }
}

// An output closed whole while the run holds its outputs back: its new file
// waits in a row of its own (the unit is released); false when no row is free.
bool hold_new_file(fileunit& u) {
  for (HeldOutput& h : flio.held) {
    if (h.temp != nullptr) continue;
    char* temp = ::strdup(u.temp);
    char* target = ::strdup(u.target);
    char* name = ::strdup(u.name);
    SignalsHeld held;
    h = HeldOutput{temp, target, name};
    drop_new_file(u, false);
    return true;
  }
  return false;
}

// Puts the outputs that wait in place, in the order closed, with the ending
// signals held so that none lands between two of them. At the first rename
// that fails it stops and returns that output's name, errno telling why (its
// row and those after it still wait); else null.
const char* place_held_outputs() {
  for (HeldOutput& h : flio.held) {
    if (h.temp == nullptr) continue;
    if (!put_in_place(h.temp, h.target)) return h.name;
    free_held_output(h);
  }
  return nullptr;
}

// The INCLUDE file among those the run has read that is the same file as
// path (an output's file), or null.
const InputFile* include_named_by(const char* path) {
  if (flio.includes.empty()) return nullptr;
  FileIdentity output = file_identity(path);
  for (const InputFile& f : flio.includes)
    if (same_file(output, f.id)) return &f;
  return nullptr;
}

// An output that is the same file as an INCLUDE file of the run ends the run
// before any output is put in place.
void refuse_include_output(const char* output, const InputFile& include) {
  ikeepnoneonfatal();
  tarvoerr("F-SAMEFILE",
           std::string("\ncan't write to ") + output + ": it is the same file as INCLUDE file " + include.name);
}

void release_unit(fileunit& u) {
  drop_new_file(u);
  if (u.name != nullptr) qfree(u.name);
  if (u.buf != nullptr) qfree(u.buf);
  u = fileunit{};
}

// At the end of the process (a fatal message ends it wherever it is raised):
// unless the run was cut off, a report written whole (the fatal message is
// its last line) waits with the outputs closed whole before, and they are
// put in place together; every other output still open is removed, so that
// the file it would replace stays as it was. Nothing here ends the process
// (it runs within exit): a rename that fails is said on the standard error
// stream.
void end_outputs_at_exit() {
  bool keep = !flio.keep_none_on_fatal;
  for (int i = 1; i <= maxunits; ++i) {
    fileunit& u = flio.units[i];
    if (u.kind == FK_FREE || u.temp == nullptr) continue;
    bool whole = keep && u.keep_on_fatal_end && !u.failed && u.fp != nullptr &&
                 std::fflush(u.fp) == 0 && std::ferror(u.fp) == 0;
    if (u.fp != nullptr && u.fp != stdout && u.fp != stderr) {
      if (std::fclose(u.fp) != 0) whole = false;
      u.fp = nullptr;
    }
    if (!(whole && hold_new_file(u))) drop_new_file(u);
  }
  if (keep) {
    if (const char* failed = place_held_outputs()) {
      std::string text = std::string("\ntarvo (err): can't write to ") + failed + " (" + std::strerror(errno) + ")\n";
      std::fputs(text.c_str(), stderr);
    }
  }
  forget_held_outputs();
  forget_cpp_temps();
  forget_pending_temp();
}

// Bit-packed streams: one bit 0 for a zero byte, else a bit 1 and the byte.
void bits_flush_partial(fileunit& u, const char* what) {
  if (!u.lastread && u.bitsused > 0) {
    if (std::fputc(u.partial, u.fp) == EOF) iwritefailed("@F-SMAWRT", what);
    u.lastread = true;  // the file now stands after the byte just written
  }
}

void bits_put(fileunit& u, int bit) {
  if (u.lastread && u.bitsused > 0) {
    if (std::fseek(u.fp, -1, SEEK_CUR) != 0) errf("@F-SMASK", "\ncan't seek in %s", u.name);
  }
  if (u.bitsused == 0) u.partial = 0;
  u.lastread = false;
  int mask = 1 << (7 - u.bitsused);
  u.partial = bit ? (u.partial | mask) : (u.partial & ~mask);
  if (++u.bitsused == 8) {
    if (std::fputc(u.partial, u.fp) == EOF) iwritefailed("@F-SMAWRT", u.name);
    u.bitsused = 0;
    u.partial = 0;
  }
}

int bits_get(fileunit& u) {
  if (!u.lastread && u.bitsused > 0) bits_flush_partial(u, u.name);
  if (u.bitsused == 0) {
    int c = std::fgetc(u.fp);
    if (c == EOF) {
      if (!std::ferror(u.fp)) errno = errno_eof;
      errf("@F-STMRD", "\ncan't read %s", u.name);
    }
    u.partial = c;
  }
  u.lastread = true;
  int bit = (u.partial >> (7 - u.bitsused)) & 1;
  if (++u.bitsused == 8) u.bitsused = 0;
  return bit;
}

}  // namespace

void flio_reset() {
  for (int i = 1; i <= maxunits; ++i) {
    fileunit& u = flio.units[i];
    if (u.kind != FK_FREE && u.fp != nullptr && u.fp != stdout && u.fp != stderr)
      std::fclose(u.fp);
    if (u.temp != nullptr) ::unlink(u.temp);
    u = fileunit{};
  }
  forget_held_outputs();
  forget_cpp_temps();
  forget_pending_temp();
  flio.cpp_child = 0;
  flio.hold_placing = false;
  flio.includes.clear();
  if (flio.real_stdout > 0) ::close(flio.real_stdout);
  flio.real_stdout = 0;
  flio.keep_none_on_fatal = false;
  flio.pool = nullptr;
  flio.failedname.clear();
  flio.pass = 0;
  flio.ensemble = false;
  flio.nosmashing = false;
  flio.localpass = false;
  flio.cppargs.clear();
  flio.stdout_unit = 0;
  flio.stdout_name.clear();
  flio.stdout_redirected = false;
  flio.stdout_incidental = false;
  if (flio.signals_held_to_end) sigprocmask(SIG_SETMASK, &flio.mask_before_end, nullptr);
  flio.signals_held_to_end = false;
}

void flio_remove_temporaries() {
  for (int i = 1; i <= maxunits; ++i) {
    const char* temp = flio.units[i].temp;
    if (temp != nullptr) ::unlink(temp);
  }
  if (flio.cpp_child > 0) {
    int err = errno;
    ::kill(-flio.cpp_child, SIGKILL);
    ::kill(flio.cpp_child, SIGKILL);
    while (::waitpid(flio.cpp_child, nullptr, 0) < 0 && errno == EINTR) {
    }
    flio.cpp_child = 0;
    errno = err;
  }
  for (const HeldOutput& h : flio.held)
    if (h.temp != nullptr) ::unlink(h.temp);
  for (const char* name : flio.cpp_temps)
    if (name != nullptr) ::unlink(name);
  if (const char* pending = flio.pending_temp) ::unlink(pending);
}

void ikeepnoneonfatal() { flio.keep_none_on_fatal = true; }

void iwritefailed(const char* code, const std::string& name) {
  ikeepnoneonfatal();
  errf(code, "\ncan't write to %s", name);
}

int getfi() {
  for (int i = 1; i <= maxunits; ++i) {
    if (flio.units[i].kind == FK_FREE) {
      flio.units[i].temporary = false;
      return i;
    }
  }
  errf("F-TOOMNYFIL", "maximum file count exceeded");
  return 0;
}

int txtopnstdout() {
  qlist* pool = flio_pool();
  int n = getfi();
  fileunit& u = flio.units[n];
  u = fileunit{};
  u.kind = FK_TEXT;
  u.fp = stdout;
  u.name = qstore(pool, "stdout");
  flio.stdout_unit = n;
  flio.stdout_name = "stdout";
  return n;
}

bool redirect_stdout(const char* name) {
  qlist* pool = flio_pool();
  if (flio.stdout_unit == 0) txtopnstdout();
  fileunit& out = flio.units[flio.stdout_unit];
  if (names_standard_output(name)) {
    // The report stays where it goes, under the name given.
    qfree(out.name);
    out.name = qstore(pool, name);
    flio.stdout_name = name;
    return true;
  }
  // The standard output the run started with stays open for an output
  // that names it.
  if (flio.real_stdout == 0) {
    int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd > 0) flio.real_stdout = fd;
  }
  std::string target, temp;
  FILE* fp = open_beside(name, "w", target, temp);
  if (fp == nullptr) return false;
  std::fflush(stdout);
  bool ok = ::dup2(::fileno(fp), STDOUT_FILENO) >= 0;
  int err = errno;
  std::fclose(fp);
  if (!ok) {
    forget_pending_temp();
    errno = err;
    return false;
  }
  std::clearerr(stdout);
  flio.stdout_redirected = true;
  fileunit& u = flio.units[flio.stdout_unit];
  drop_new_file(u);
  qfree(u.name);
  u.name = qstore(pool, name);
  if (!temp.empty()) keep_new_file(u, target, temp);
  u.keep_on_fatal_end = true;
  flio.stdout_name = name;
  return true;
}

int txtopn(const char* name, int mode, const char* ext) {
  return iopen(name, mode | FM_TEXT, ext, text_buffer);
}

int iopen(const char* name, int mode, const char* ext, int bufsize) {
  qlist* pool = flio_pool();
  int n = getfi();
  std::string fname, target, temp;
  FILE* fp = nullptr;
  bool temporary = name == nullptr;
  if (temporary) {
    int fd = make_temp(fname);
    fp = ::fdopen(fd, (mode & FM_TEXT) ? "w+" : "w+b");
    if (fp == nullptr) ::close(fd);
    ::unlink(fname.c_str());
    if (fp == nullptr) {
      flio.failedname = fname;
      errf("@F-STMCRT", "\ncan't create %s", fname);
      return 0;
    }
  } else {
    fname = (ext != nullptr && (mode & FM_EXT)) ? munch(name, ext) : std::string(name);
    std::string fmode;
    bool append = (mode & FM_APPEND) && flio.ensemble;
    if (append)
      fmode = "a+";
    else
      fmode = (mode & FM_WRITE) ? "w+" : "r";
    if (!(mode & FM_TEXT)) fmode += 'b';
    // An output replaces its file only once it is whole; what is appended
    // to goes to the file itself.
    if ((mode & FM_WRITE) && names_standard_output(fname))
      fp = open_standard_output();
    else if ((mode & FM_WRITE) && !append)
      fp = open_beside(fname, fmode.c_str(), target, temp);
    else
      fp = std::fopen(fname.c_str(), fmode.c_str());
    if (fp == nullptr) {
      flio.failedname = fname;
      return 0;
    }
  }
  fileunit& u = flio.units[n];
  u = fileunit{};
  u.fp = fp;
  u.name = qstore(pool, fname);
  if (bufsize > 0) {
    u.buf = static_cast<char*>(qmalloc(pool, bufsize));
    std::setvbuf(fp, u.buf, _IOFBF, static_cast<size_t>(bufsize));
  }
  u.temporary = temporary;
  if (!temp.empty()) keep_new_file(u, target, temp);
  // An output named by the run may be written through its stream (the
  // program database is): a failing close loses it whatever wrote to it.
  u.written = !temporary && (mode & FM_WRITE);
  if (mode & FM_TEXT)
    u.kind = FK_TEXT;
  else if ((mode & FM_BITS) && !flio.nosmashing)
    u.kind = FK_BITS;
  else
    u.kind = FK_BINARY;
  return n;
}

std::string munch(const char* name, const char* ext) {
  std::string s(name);
  size_t start = s.find_last_of("/\\]");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = s.rfind('.');
  if (dot != std::string::npos && dot >= start && s.compare(dot, std::string::npos, ext) == 0)
    return s;
  return s + ext;
}

std::vector<std::string> temp_dirs() {
  std::vector<std::string> dirs;
  const char* t = std::getenv("TMPDIR");
  if (t != nullptr && *t != '\0') dirs.emplace_back(t);
  dirs.emplace_back("/tmp");
  return dirs;
}

int make_temp_in(const std::vector<std::string>& dirs, std::string& path) {
  std::string first;
  int first_error = 0;
  for (const std::string& d : dirs) {
    std::string name = d;
    if (name.empty() || name.back() != '/') name += '/';
    name += "tarvoXXXXXX";
    std::vector<char> tmpl(name.begin(), name.end());
    tmpl.push_back('\0');
    int fd = ::mkstemp(tmpl.data());
    if (fd >= 0) {
      path = tmpl.data();
      return fd;
    }
    if (first.empty()) {
      first = name;
      first_error = errno;
    }
  }
  path = first;
  errno = first_error;
  return -1;
}

std::string vtmpnam() {
  std::string path;
  int fd = make_temp(path);
  ::close(fd);
  return path;
}

// Why the preprocessor gave no output, from how its process ended.
static std::string cpp_ending(const std::string& program, int status) {
  if (WIFEXITED(status)) return program + " ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const char* name = strsignal(WTERMSIG(status));
    return program + " ended by signal " + std::to_string(WTERMSIG(status)) +
           (name != nullptr ? std::string(", ") + name : std::string());
  }
  return program + " ended";
}

int cppopn(const char* source) {
  flio.cpp_failure.clear();
  std::string outname, diagname;
  {
    // Recorded as they are made, so that an ending signal removes them.
    SignalsHeld held;
    outname = vtmpnam();
    flio.cpp_temps[0] = ::strdup(outname.c_str());
    diagname = vtmpnam();
    flio.cpp_temps[1] = ::strdup(diagname.c_str());
  }
  // The arguments are passed as they are, so a -D value or an include
  // directory may hold blanks.
  std::vector<std::string> words = flio.cppargs;
  if (words.empty()) {
    forget_cpp_temps();
    flio.failedname = source;
    flio.cpp_failure = "no preprocessor is set";
    return 0;
  }
  const std::string program = words[0];
  words.push_back(source);
  words.push_back(outname);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  // A command that cannot be started says why through this pipe, which its
  // start closes.
  int started[2] = {-1, -1};
  if (::pipe2(started, O_CLOEXEC) != 0) {
    flio.cpp_failure = std::string("can't start ") + program + ": " + std::strerror(errno);
    started[0] = started[1] = -1;
  }
  pid_t pid = -1;
  int fork_error = 0;
  if (started[0] >= 0) {
    // Until it runs the command, the child must not take an ending signal
    // with this run's handler, which would remove the parent's new files.
    // The preprocessor leads a process group of its own, so that an ending
    // signal can end it with whatever it starts (a compiler driver runs
    // the preprocessor proper as its child) before its files are removed.
    SignalsHeld held;
    pid = ::fork();
    fork_error = errno;
    if (pid > 0) {
      ::setpgid(pid, pid);
      flio.cpp_child = pid;
    }
    if (pid == 0) {
      ::setpgid(0, 0);
      restore_signals_for_child();
      sigprocmask(SIG_SETMASK, &held.previous, nullptr);
    }
  }
  if (pid == 0) {
    // Outside the terminal's foreground group, a read of the terminal
    // would stop it: it reads no standard input.
    ::close(started[0]);
    int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing >= 0) ::dup2(nothing, 0);
    int devnull = ::open("/dev/null", O_WRONLY);
    int diag = ::open(diagname.c_str(), O_WRONLY | O_TRUNC);
    if (devnull >= 0) ::dup2(devnull, 1);
    if (diag >= 0) ::dup2(diag, 2);
    ::execvp(argv[0], argv.data());
    int why = errno;
    ssize_t told = ::write(started[1], &why, sizeof why);
    (void)told;
    ::_exit(127);
  }
  if (started[1] >= 0) ::close(started[1]);
  if (pid < 0 && started[0] >= 0)
    flio.cpp_failure = std::string("can't start ") + program + ": " + std::strerror(fork_error);
  // The output file exists from the start (its name was reserved with
  // mkstemp); a command that failed and left it empty produced no output.
  bool ran = false;
  if (pid > 0) {
    int why = 0;
    ssize_t got;
    while ((got = ::read(started[0], &why, sizeof why)) < 0 && errno == EINTR) {
    }
    // Its end is awaited without reaping it, so that until the handler can
    // no longer reach it its process number stays its own.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
      SignalsHeld held;
      flio.cpp_child = 0;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    struct stat st;
    if (got == static_cast<ssize_t>(sizeof why)) {
      flio.cpp_failure = std::string("can't start ") + program + ": " + std::strerror(why);
    } else {
      ran = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
            (::stat(outname.c_str(), &st) == 0 && st.st_size > 0);
      if (!ran) flio.cpp_failure = cpp_ending(program, status);
    }
  }
  if (started[0] >= 0) ::close(started[0]);
  if (!ran) ::unlink(outname.c_str());
  if (flio.localpass) {
    FILE* d = std::fopen(diagname.c_str(), "r");
    if (d == nullptr) {
      ::unlink(outname.c_str());
      errf("F-CPPOPN", "can't find file %s\n", diagname);
    } else {
      std::vector<char> line(256);
      int len;
      while ((len = lgets(line.data(), static_cast<int>(line.size()), d)) > 0) {
        if (line[len - 1] == '\n') line[len - 1] = '\0';
        errf("I-CPP", "from cpp... %s", std::string(line.data()));
      }
      std::fclose(d);
    }
  }
  ::unlink(diagname.c_str());
  int unit = 0;
  if (ran) {
    unit = txtopn(outname.c_str(), 0, nullptr);
    if (unit == 0) flio.cpp_failure = std::strerror(errno);
  }
  // The open stream keeps the text once its name is gone.
  forget_cpp_temps();
  if (unit != 0) {
    flio.units[unit].temporary = true;
    return unit;
  }
  // The reason is the preprocessor's, not what the system last said.
  if (flio.localpass)
    errf("W-CPPOPN", "can't find cpp output for source file %s (%s)", source, flio.cpp_failure);
  flio.failedname = source;
  return 0;
}

int lgets(char* buf, int size, FILE* fp) {
  if (size < 1) return 0;
  int n = 0;
  while (n < size - 1) {
    int c = getc_unlocked(fp);  // the checker reads each file from one thread
    if (c == EOF) break;
    buf[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buf[n] = '\0';
  if (n == 0 && std::ferror(fp)) return -1;
  return n;
}

void txtrew(int unit) {
  fileunit& u = open_unit(unit, "txtrew");
  if (u.kind != FK_TEXT) interr("txtrew");
  if (std::fseek(u.fp, 0, SEEK_SET) != 0) errf("@F-STMSK", "\ncan't seek in %s", u.name);
}

int iread(int unit, void* buf, int size) {
  fileunit& u = open_unit(unit, "iread");
  char* cbuf = static_cast<char*>(buf);
  switch (u.kind) {
    case FK_TEXT: {
      if (size < 2) interr("iread");
      int n = lgets(cbuf, size, u.fp);
      if (n < 0) {
        errf("@W-TXTRD", "\ncan't read %s", u.name);
        return 0;
      }
      if (n == 0) return 0;
      if (cbuf[n - 1] == '\n') {
        cbuf[n - 1] = '\0';
        return n;
      }
      // The line is longer than the buffer or the file's last line has no
      // newline: drop the rest of the line.
      char piece[drop_piece + 1];
      for (;;) {
        int m = lgets(piece, drop_piece + 1, u.fp);
        if (m <= 0) {
          if (u.kind == FK_TEXT && flio.pass != 0) {
            errno = 0;
            errf("@I-STRANGE", "\nno newline at end of file %s", u.name);
          }
          break;
        }
        if (piece[m - 1] == '\n') break;
      }
      return n + 1;
    }
    case FK_BINARY: {
      if (size <= 0) return 0;
      size_t got = std::fread(buf, 1, static_cast<size_t>(size), u.fp);
      if (got != static_cast<size_t>(size)) {
        if (!std::ferror(u.fp)) errno = errno_eof;
        errf("@F-STMRD", "\ncan't read %s", u.name);
      }
      return size;
    }
    case FK_BITS: {
      unsigned char* out = static_cast<unsigned char*>(buf);
      for (int i = 0; i < size; ++i) {
        int byte = 0;
        if (bits_get(u))
          for (int k = 0; k < 8; ++k) byte = (byte << 1) | bits_get(u);
        out[i] = static_cast<unsigned char>(byte);
      }
      return size;
    }
    default:
      interr("iread");
  }
}

int iwrite(int unit, const void* buf, int size) {
  if (flio.ensemble && unit == flio.stdout_unit && unit != 0) return size;
  fileunit& u = open_unit(unit, "iwrite");
  if (size <= 0) return 0;
  switch (u.kind) {
    case FK_TEXT:
    case FK_BINARY: {
      if (u.fp == nullptr) return size;  // its file was lost when it closed
      u.written = true;
      const char* p = static_cast<const char*>(buf);
      size_t left = static_cast<size_t>(size);
      for (int attempt = 0; left > 0; ++attempt) {
        if (attempt > write_retries) {
          u.failed = true;
          iwritefailed("@F-STMWRT", u.name);
        }
        size_t done = std::fwrite(p, 1, left, u.fp);
        p += done;
        left -= done;
        if (left > 0) std::clearerr(u.fp);
        if (left > 0 && unit == flio.stdout_unit && !stdout_writes_count()) break;  // lost there
      }
      return size;
    }
    case FK_BITS: {
      const unsigned char* in = static_cast<const unsigned char*>(buf);
      for (int i = 0; i < size; ++i) {
        if (in[i] == 0) {
          bits_put(u, 0);
        } else {
          bits_put(u, 1);
          for (int k = 7; k >= 0; --k) bits_put(u, (in[i] >> k) & 1);
        }
      }
      return size;
    }
    default:
      interr("iwrite");
  }
}

void iseek(int unit, int64_t pos) {
  fileunit& u = open_unit(unit, "iseek");
  if (u.kind == FK_BINARY) {
    if (pos < 0 || ::fseeko(u.fp, static_cast<off_t>(pos), SEEK_SET) != 0)
      errf("@F-STMSK", "\ncan't seek in %s", u.name);
    return;
  }
  if (u.kind != FK_BITS) interr("iseek");
  bits_flush_partial(u, u.name);
  u.bitsused = 0;
  u.partial = 0;
  u.lastread = false;
  if (pos < 0 || ::fseeko(u.fp, static_cast<off_t>(pos / 8), SEEK_SET) != 0)
    errf("@F-SMASK", "\ncan't seek in %s", u.name);
  if (pos % 8 != 0) {
    int c = std::fgetc(u.fp);
    if (c == EOF) {
      if (!std::ferror(u.fp)) errno = errno_eof;
      errf("@F-STMRD", "\ncan't read %s", u.name);
    }
    u.partial = c;
    u.bitsused = static_cast<int>(pos % 8);
    u.lastread = true;
  }
}

int64_t itell(int unit) {
  fileunit& u = open_unit(unit, "itell");
  if (u.kind != FK_BINARY && u.kind != FK_BITS) interr("itell");
  off_t at = ::ftello(u.fp);
  if (at < 0) {
    if (u.kind == FK_BINARY)
      errf("@F-STMPOS", "\ncan't ftell in %s", u.name);
    else
      errf("@F-SMAPOS", "\ncan't ftell in %s", u.name);
    return -1;
  }
  if (u.kind == FK_BINARY) return at;
  if (u.lastread && u.bitsused > 0) return (static_cast<int64_t>(at) - 1) * 8 + u.bitsused;
  return static_cast<int64_t>(at) * 8 + u.bitsused;
}

void iclose(int unit) {
  fileunit& u = open_unit(unit, "iclose");
  if (u.kind != FK_TEXT && u.kind != FK_BINARY && u.kind != FK_BITS) interr("iclose");
  if (unit == flio.stdout_unit && !stdout_writes_count()) {
    std::fflush(u.fp);  // what it takes; the rest is lost there
    flio.stdout_unit = 0;
    release_unit(u);
    return;
  }
  if (u.kind == FK_BITS) bits_flush_partial(u, u.name);
  int rc;
  // What was written and could not reach the file (a full disk shows only
  // when the buffer is flushed) is a failed write, not a failed close.
  bool lost = std::fflush(u.fp) != 0 || std::ferror(u.fp) != 0;
  int flush_errno = errno;
  if (u.fp == stdout || u.fp == stderr)
    rc = lost ? EOF : 0;
  else
    rc = std::fclose(u.fp);
  // An output written beside its file fails whatever wrote to it; the new
  // file goes, and the file it was to replace stays as it was.
  bool replacing = u.temp != nullptr;
  if ((u.written || replacing) && (u.failed || lost || rc != 0)) {
    if (lost) errno = flush_errno;
    // The unit stays, without its stream, so that the fatal message (which
    // may be meant for this very report) does not write to a closed one.
    u.fp = nullptr;
    u.failed = true;
    drop_new_file(u);
    iwritefailed("@F-STMWRT", u.name);
    return;
  }
  if (replacing && flio.hold_placing) {
    u.fp = nullptr;  // closed: a fatal end removes its new file
    if (const InputFile* include = include_named_by(u.target)) refuse_include_output(u.name, *include);
    if (!hold_new_file(u)) interr("iclose");
  } else if (replacing && !put_in_place(u.temp, u.target)) {
    u.fp = nullptr;
    u.failed = true;
    drop_new_file(u);
    iwritefailed("@F-STMWRT", u.name);
    return;
  }
  drop_new_file(u, false);
  if (rc != 0 && u.kind != FK_TEXT) errf("@I-STMCLS", "\ncan't close %s", u.name);
  if (unit == flio.stdout_unit) flio.stdout_unit = 0;
  release_unit(u);
}

void iabandon(int unit) {
  fileunit& u = open_unit(unit, "iabandon");
  if (u.fp != nullptr && u.fp != stdout && u.fp != stderr) std::fclose(u.fp);
  if (unit == flio.stdout_unit) flio.stdout_unit = 0;
  release_unit(u);
}

void istdoutincidental() { flio.stdout_incidental = true; }

bool stdout_writes_count() { return flio.stdout_redirected || !flio.stdout_incidental; }

void iholdplacing() { flio.hold_placing = true; }

void iplaceheld() {
  flio.hold_placing = false;
  const char* failed = place_held_outputs();
  if (failed == nullptr) return;
  // The outputs not yet in place go with the run's end.
  iwritefailed("@F-STMWRT", failed);
}

void inote_include(FILE* fp, const std::string& name) {
  struct stat st;
  int err = errno;
  bool known = fp != nullptr && ::fstat(::fileno(fp), &st) == 0;
  errno = err;
  if (!known) return;
  FileIdentity id = file_identity_of(st);
  if (!id.regular) return;  // no output replaces a device or a FIFO
  for (const InputFile& f : flio.includes)
    if (same_file(id, f.id)) return;  // checked when first met
  flio.includes.push_back(InputFile{id, name});
  const InputFile& include = flio.includes.back();
  for (int i = 1; i <= maxunits; ++i) {
    const fileunit& u = flio.units[i];
    if (u.kind != FK_FREE && u.target != nullptr && include_named_by(u.target) == &include)
      refuse_include_output(u.name, include);
  }
  for (const HeldOutput& h : flio.held)
    if (h.temp != nullptr && include_named_by(h.target) == &include) refuse_include_output(h.name, include);
}

bool names_standard_output(const std::string& name) {
  for (const char* own : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"})
    if (name == own) return true;
  int fd = flio.real_stdout > 0 ? flio.real_stdout : STDOUT_FILENO;
  int err = errno;
  struct stat out, st;
  bool same = ::fstat(fd, &out) == 0 && ::stat(name.c_str(), &st) == 0 && out.st_dev == st.st_dev &&
              out.st_ino == st.st_ino && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode));
  errno = err;
  return same;
}

void ikeeponfatal(int unit) { open_unit(unit, "ikeeponfatal").keep_on_fatal_end = true; }

std::string getwrittenfn(int unit) {
  fileunit& u = open_unit(unit, "getwrittenfn");
  return u.temp != nullptr ? u.temp : u.name;
}

int binopn(const char* name, int32_t recsize, int mode, const char* ext) {
  if (recsize <= 0) interr("binopn");
  int n = iopen(name, mode | FM_BINREC, ext, record_buffer);
  if (n == 0) return 0;
  flio.units[n].kind = FK_RECORDS;
  flio.units[n].recsize = recsize;
  return n;
}

void bincls(int unit) {
  fileunit& u = open_unit(unit, "bincls");
  if (u.kind != FK_RECORDS) interr("bincls");
  u.kind = FK_BINARY;
  iclose(unit);
}

namespace {

// Moves one record between the buffer and record recno of a record file with
// one system call on the descriptor underneath the stream.
ssize_t record_transfer(fileunit& u, int32_t recno, void* rbuf, const void* wbuf) {
  std::fflush(u.fp);
  if (recno < 0) {
    errno = EINVAL;
    return -1;
  }
  off_t at = static_cast<off_t>(recno) * u.recsize;
  size_t n = static_cast<size_t>(u.recsize);
  return rbuf != nullptr ? ::pread(::fileno(u.fp), rbuf, n, at)
                         : ::pwrite(::fileno(u.fp), wbuf, n, at);
}

}  // namespace

void binrd(int unit, int32_t recno, void* buf) {
  fileunit& u = open_unit(unit, "binrd");
  if (u.kind != FK_RECORDS) interr("binrd");
  ssize_t got = record_transfer(u, recno, buf, nullptr);
  if (got != u.recsize) {
    if (got >= 0) errno = errno_eof;
    errf("@F-BINRD", "\ncan't read %s", u.name);
  }
}

void binwrt(int unit, int32_t recno, const void* buf) {
  fileunit& u = open_unit(unit, "binwrt");
  if (u.kind != FK_RECORDS) interr("binwrt");
  if (record_transfer(u, recno, nullptr, buf) != u.recsize)
    iwritefailed("@F-BINWRT", u.name);
}

FILE* myfpno(int unit) { return open_unit(unit, "myfpno").fp; }

std::string getfn(int unit, int shortname) {
  std::string name = open_unit(unit, "getfn").name;
  if (shortname == 1) {
    size_t cut = name.find_last_of("]/\\");
    if (cut != std::string::npos) name.erase(0, cut + 1);
  }
  return name;
}

std::string getbadfn() { return flio.failedname; }

int unitkind(int unit) {
  fileunit* u = unit_of(unit);
  return u != nullptr ? u->kind : FK_FREE;
}

int fdsame(int fd1, int fd2) {
  struct stat a, b;
  if (::fstat(fd1, &a) != 0 || ::fstat(fd2, &b) != 0) return 0;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? 1 : 0;
}

int mygetwd(std::string& dir) {
  std::vector<char> buf(256);
  for (;;) {
    if (::getcwd(buf.data(), buf.size()) != nullptr) {
      dir = buf.data();
      return 0;
    }
    if (errno != ERANGE || buf.size() > (1u << 20)) break;
    buf.resize(buf.size() * 2);
  }
  errf("@W-GETWD", "can't get working directory");
  return -1;
}

int mychdir(const char* path, int report) {
  if (path == nullptr || *path == '\0') return 1;
  if (::chdir(path) == 0) return 1;
  if (report) errf("@W-CHDIR", "can't change working directory to %s", path);
  return 0;
}

namespace {

// The directory of the running program, or "" when the system cannot say.
std::string program_directory() {
  std::vector<char> buf(256);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < buf.size()) {
      std::string path(buf.data(), static_cast<size_t>(n));
      size_t slash = path.rfind('/');
      return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    if (buf.size() >= 65536) return std::string();
    buf.resize(buf.size() * 2);
  }
}

}  // namespace

int findfile(const char* name, int start, std::string& result) {
  auto join = [&](const char* dir) {
    std::string r = dir;
    if (r.back() != '/') r += '/';
    return r + name;
  };
  if (start == 0) {
    const char* cfg = std::getenv("TARVOCFG");
    if (cfg != nullptr && *cfg != '\0') {
      result = join(cfg);
      int fd = ::open(result.c_str(), O_RDONLY);
      if (fd >= 0) {
        ::close(fd);
        return 0;
      }
    }
  }
  const char* home = std::getenv("TARVOHOME");
  if (home != nullptr && *home != '\0') {
    result = join(home);
    return 1;
  }
  result = name;
  // Not in the current directory: the copy installed beside the program.
  if (::access(name, F_OK) != 0) {
    std::string dir = program_directory();
    if (!dir.empty()) {
      std::string beside = join(dir.c_str());
      if (::access(beside.c_str(), F_OK) == 0) result = beside;
    }
  }
  return 1;
}

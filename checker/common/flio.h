// File units of the checker: every file that tarvo reads or writes, the
// standard output included, is a unit numbered 1..50. Text files, binary
// streams, fixed-size binary record files, bit-packed streams and temporary
// files (created with mkstemp under the temporary directory, prefix "tarvo",
// name removed at once). Failures become coded messages naming the file.
// A named file opened for writing is written as a new file beside it
// ("NAME.XXXXXX") and renamed over it when it is closed whole, so that a run
// that fails leaves the earlier file as it was; an interrupt, a termination
// request, a hangup or any other signal from outside that ends the process
// removes those new files before it ends the process.
// While the run holds its outputs back (iholdplacing), an output closed whole
// waits beside its file until the run has completed (iplaceheld), so that a
// run that is cut off later (a signal, a failed write, an exhausted heap)
// leaves every earlier file as it was. A run that ends at a fatal message
// of its own has completed as far as it went: its reports, with the
// message, and the outputs closed whole before it are put in place.
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/base/link_target.h"

struct qlist;

constexpr int maxunits = 50;

// Open modes (bit flags).
constexpr int FM_WRITE = 0x2;     // create or truncate, read and write
constexpr int FM_EXT = 0x4;       // apply the default extension (munch)
constexpr int FM_BINREC = 0x20;   // binary record file (set by binopn)
constexpr int FM_TEXT = 0x40;     // text; without it binary
constexpr int FM_BITS = 0x80;     // bit-packed stream
constexpr int FM_APPEND = 0x100;  // append while an ensemble option is on

// Unit kinds.
enum : int { FK_FREE = 0, FK_TEXT = 1, FK_BINARY = 2, FK_RECORDS = 4, FK_BITS = 5 };

struct fileunit {
  int kind;          // FK_ code (fityp)
  FILE* fp;          // open stream (stm_fp)
  char* name;        // copy of the file name in the "flio" pool (fn)
  char* buf;         // stream buffer from the "flio" pool (fb)
  int32_t recsize;   // bytes per record of a binary record file (brsiz)
  bool temporary;    // temporary file, nameless once open (stm_tmp)
  int bitsused;      // bit-packed: bits used in the current byte, 0..7
  int partial;       // bit-packed: the current partial byte
  bool lastread;     // bit-packed: the last operation was a read
  bool written;      // something was written: a failing close loses it
  char* target;      // an output written beside its file: the file it replaces
                     // when closed whole (null: written directly)
  char* temp;        // that output's new file, removed when the output fails
  bool keep_on_fatal_end;  // a report: put in place at a fatal end when whole
  bool failed;       // a write failed: the output is never put in place
};

// An output closed whole that waits to be put in place (heap copies; a free
// row has no temp).
struct HeldOutput {
  char* temp;        // its new file
  char* target;      // the file it replaces
  char* name;        // the output as named, for messages
};

// A file the run reads besides its sources, known as the file it is.
struct InputFile {
  FileIdentity id;   // the file, whatever name reaches it
  std::string name;  // as the run found it, for messages
};

struct FlioState {
  fileunit units[maxunits + 1];  // entry 0 unused
  qlist* pool;                   // the "flio" pool (block headers on)
  std::string failedname;        // last file that could not be opened
  int pass;                      // analysis pass (set by the driver): no
                                 // "no newline at end of file" in pass 0
  bool ensemble;                 // an ensemble option of CADRE is on
  bool nosmashing;               // internal word "nosmashing": no kind 5
  bool localpass;                // the local pass runs (set by the driver)
  std::vector<std::string> cppargs;  // preprocessor program and its arguments (empty: none)
  std::string cpp_failure;       // why the last cppopn gave no output
  int stdout_unit;               // unit bound to the standard output, 0 none
  std::string stdout_name;       // what the standard output writes: "stdout",
                                 // or the file it was redirected to
  bool keep_none_on_fatal;       // a fatal end puts no output in place
  char* pending_temp;            // a new file beside an output that no unit
                                 // has taken yet (heap copy), else null
  char* cpp_temps[2];            // the preprocessor's output and message files
                                 // while a source goes through it (heap copies)
  int cpp_child;                 // the running preprocessor, leader of its own
                                 // process group (0: none runs)
  bool hold_placing;             // outputs closed whole wait for iplaceheld
  HeldOutput held[maxunits];     // those outputs, in the order closed
  int real_stdout;               // a copy of the standard output the run
                                 // started with, kept when -o points the
                                 // standard output at the report (0: none)
  bool stdout_redirected;        // -o points the standard output at a file
  bool stdout_incidental;        // the standard output takes nothing the user
                                 // asked for: its writes may fail (istdoutincidental)
  bool signals_held_to_end;      // an output is in place: the ending signals
                                 // wait for the end of the process
  sigset_t mask_before_end;      // the signal mask before they were held
  std::vector<InputFile> includes;  // the INCLUDE files the run has read
};
extern FlioState flio;
void flio_reset();  // close every unit, forget all state (tests)

int getfi();                     // lowest free unit; none: "F-TOOMNYFIL"
int txtopnstdout();              // the standard output as a text unit
int txtopn(const char* name, int mode, const char* ext);
// Returns the unit, or 0 when the file cannot be opened; null name: a
// temporary file.
int iopen(const char* name, int mode, const char* ext, int bufsize);
std::string munch(const char* name, const char* ext);  // extension rule
// The folders temporary files are made in, in turn: TMPDIR when it is set,
// then /tmp, which serves when TMPDIR names no folder where a file can be
// made (as the system's temporary-name service does).
std::vector<std::string> temp_dirs();
// Creates a fresh file "tarvoXXXXXX" in the first of dirs that takes one:
// its descriptor, its name in path. -1 when none does: path then names the
// file tried in the first folder, and errno says why that failed.
int make_temp_in(const std::vector<std::string>& dirs, std::string& path);
// A fresh temporary file name (the file is made); when no folder takes one,
// the fatal "can't create" with the system's reason.
std::string vtmpnam();
int cppopn(const char* source);  // preprocessed source as a text unit, or 0
int lgets(char* buf, int size, FILE* fp);  // length, 0 at end, -1 error
void txtrew(int unit);
int iread(int unit, void* buf, int size);
int iwrite(int unit, const void* buf, int size);
void iseek(int unit, int64_t pos);   // bytes for kind 2, bits for kind 5
int64_t itell(int unit);
// Closes a unit; an output written beside its file is put in place then.
void iclose(int unit);
// From now on an output closed whole is not put in place at once: it waits
// for iplaceheld. A run cut off before (a signal, a failed write) removes it,
// and the file it was to replace stays as it was; a run that ends at a fatal
// message of its own puts it in place with its reports.
void iholdplacing();
// Puts every output that waits in place, in the order closed; a rename that
// fails is the fatal "can't write to" naming its output. From the first
// output put in place (here, or by iclose) to the end of the process the
// ending signals wait, so that none lands between two outputs or ends a run
// whose outputs are new by the signal; flio_reset lets them through again.
void iplaceheld();
// Closes an output and removes what it wrote: the earlier file stays.
void iabandon(int unit);
// A report: should the run end at a fatal message of its own, what it holds,
// that message included, is put in place, with the outputs closed whole
// before (iholdplacing); the outputs still open are abandoned.
void ikeeponfatal(int unit);
// From now on a fatal end puts no output in place: every output of the run
// is abandoned and every file it names stays as it was (an exhausted heap, a
// failed write, an output that is the same file as a source or another
// output).
void ikeepnoneonfatal();
// A write that failed (a full device, the file-size limit, a pipe whose
// reader has gone): the run is cut off with the fatal "can't write to"
// naming the output (code "@F-STMWRT" or the like), and puts no output in
// place.
void iwritefailed(const char* code, const std::string& name);
// Removes the new files of the open outputs and the preprocessor's files:
// what a run that is ending leaves of its own. A preprocessor that still
// runs is ended first, with all it started, so that it writes none of them
// afterwards. Async-signal-safe (the handler of the ending signals calls it
// before the signal ends the process); the units stay as they are.
void flio_remove_temporaries();
// An INCLUDE file that the run has opened (fp) under name: no output of the
// run may be that file. One that is (open now, or waiting to be put in
// place) ends the run with the fatal "F-SAMEFILE" naming both, and no output
// is put in place; an output opened later is checked against it (iopen).
void inote_include(FILE* fp, const std::string& name);
// Whether name is the standard output the run started with: "/dev/stdout",
// "/dev/fd/1" or "/proc/self/fd/1", or the same file as it (a regular file
// or a FIFO; a device such as /dev/null or a terminal only by those names).
// iopen writes such an output to that standard output directly.
bool names_standard_output(const std::string& name);
// The file that the unit writes now: the new file of an output written beside
// its file, else the unit's name.
std::string getwrittenfn(int unit);
// Points the standard output at a new file beside name, put in place when the
// standard output unit is closed whole; false when it cannot be created.
bool redirect_stdout(const char* name);
// The report goes to a file of its own: the standard output the run started
// with takes nothing the user asked for (the blank line written before the
// report is chosen, the progress display, the copies of coded messages), and
// what goes there is written when it can be. A write that fails there (a
// closed standard output, a full device, a pipe whose reader has gone) is
// no failure of the run. A standard output that -o points at a file is an
// output as any other: its writes count.
void istdoutincidental();
// Whether a write that fails on the standard output fails the run.
bool stdout_writes_count();
int binopn(const char* name, int32_t recsize, int mode, const char* ext);
void bincls(int unit);
void binrd(int unit, int32_t recno, void* buf);
void binwrt(int unit, int32_t recno, const void* buf);
FILE* myfpno(int unit);
std::string getfn(int unit, int shortname);  // shortname 1: no directory
std::string getbadfn();
int unitkind(int unit);              // FK_ code; 0 for an unknown unit
int fdsame(int fd1, int fd2);
int mygetwd(std::string& dir);       // 0, or -1 after "@W-GETWD"
int mychdir(const char* path, int report);  // 1 done, 0 failed
// Finds the checker's own files through "TARVOCFG" and "TARVOHOME": 0 when
// found in the TARVOCFG directory, else 1 with an untested result (without
// TARVOHOME: the current directory, or beside the program when the file is
// there and not in the current directory).
int findfile(const char* name, int start, std::string& result);

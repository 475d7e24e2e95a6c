// The signals that end a run from outside, and which of them a run takes
// over: srcfront, iltool and tarvo remove their new files on each of them.
#pragma once

#include <signal.h>

#include <cerrno>
#include <initializer_list>

// The signals sent from outside whose default action ends the process:
// SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU,
// SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT and the real-time signals.
// (SIGPIPE and SIGXFSZ are ignored instead, so that the write fails.)
inline void run_ending_signals(sigset_t* set) {
  sigemptyset(set);
  for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
                  SIGPROF, SIGIO, SIGPWR, SIGSTKFLT})
    sigaddset(set, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(set, sig);
}

// Whether the run takes signal sig over: only a signal at its default
// action. One the run was started with ignored (a hangup under nohup) stays
// ignored, and one that a process hosting the run has given a handler of
// its own (a test driver's timer) stays with it.
inline bool run_takes_signal(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL && (old.sa_flags & SA_SIGINFO) == 0;
}

// Holds back the signals that end a run, so that what the handler reads is
// never seen half changed; previous receives the mask to restore. A run
// that does not restore it holds them to its end: a signal that comes once
// its outputs are in place waits, and the run ends with its own status.
inline void block_run_signals(sigset_t* previous) {
  sigset_t held;
  run_ending_signals(&held);
  sigprocmask(SIG_BLOCK, &held, previous);
}

// The same for a scope; errno stays as the scope left it.
struct SignalsHeld {
  SignalsHeld() { block_run_signals(&previous); }
  ~SignalsHeld() {
    int err = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = err;
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  sigset_t previous;  // the mask before
};

// The three standard descriptors at the start of every program of the
// toolkit.
#pragma once

// Keeps descriptors 0, 1 and 2 taken, so that no file the program opens
// later gets the number of one the program was started with closed ("<&-",
// ">&-", "2>&-") and takes the input, output or messages meant for it. A
// closed standard input or output is taken by /dev/null opened the other
// way round (the input for writing, the output for reading), so that every
// read or write there fails as on a closed descriptor ("Bad file
// descriptor") and a run whose output goes there fails as after any failed
// write; a closed standard error is taken by /dev/null for writing, so that
// messages meant for it are lost silently. Called first thing in main; a
// /dev/null that does not open ends the process with status 4 (there is
// nowhere to say so).
void keep_standard_descriptors_taken();

// Whether descriptor fd can be used the way wanted (O_RDONLY for reading,
// O_WRONLY for writing): 0 when it can, else the error to report: that of a
// closed descriptor, or EBADF for one open only the other way (as a closed
// standard descriptor is taken above).
int descriptor_refusal(int fd, int wanted);

// Whether descriptor fd (0, 1 or 2) was closed when the program started, so
// that what holds the number now is the /dev/null taken in its place above.
bool standard_descriptor_started_closed(int fd);

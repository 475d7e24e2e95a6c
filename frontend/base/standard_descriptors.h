// The three standard descriptors at the start of every program of the
// toolkit.
#pragma once

// Keeps descriptors 0, 1 and 2 taken: one that the program was started with
// closed ("2>&-") is opened on /dev/null, so that no file the program opens
// later gets its number and takes the messages or output meant for it.
// Called first thing in main; a /dev/null that does not open ends the
// process with status 4 (there is nowhere to say so).
void keep_standard_descriptors_taken();

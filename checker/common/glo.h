// Library tables (".lbt"): the global symbol store saved as a file, read at
// start-up and written back after the global pass. File layout, all numbers
// big-endian: 128-byte header (the text "Tarvo .LBT, #270c" with its NUL,
// the record count R at 18, zeros), the 1,024 bucket heads, then physical
// records 1..R of 128 bytes each.
#pragma once
#include <cstdint>
#include <string>

constexpr char lbt_magic[] = "Tarvo .LBT, #270c";
constexpr int lbt_header = 128;
constexpr int lbt_records_at = 128 + 4 * 1024;

extern std::string lbtfilnam;  // the library table's name (command line)

// Reads lbtfilnam into the open, empty store. A missing table or a foreign
// file (its header text differs) starts an empty one; a table cut short or
// inconsistent ends the run, so that no save replaces it.
void getlib();
void savlib();   // write the store to lbtfilnam, report "Saved ..."
// Checks a library image (bytes of a whole file): true when it is sound.
bool lbt_valid(const uint8_t* data, int64_t size);
// The bytes that a table with this 128-byte header fills: header, bucket
// heads and as many records as its count says (records beyond are not read).
int64_t lbt_size(const uint8_t* header);
// What the bytes of a file named as a library table hold, as getlib judges
// them: a foreign file, a table cut short (fewer than 128 bytes, or fewer
// than its count needs), one whose records are not consistent, or a whole
// table.
enum class LbtContent { foreign, cut, damaged, whole };
LbtContent lbt_content(const uint8_t* data, int64_t size);

// Hooks of the checks across units that this checker does not perform.
void scanlib();
void glochk();
void GloChkSpecific();
int isLBTproc();
int glodupchk();
int glo_chk_infbody_against_ext();
void comchk(int* result);
void modchk(int* result);

// Unit of the unknown-argument work file: the merge into the global table
// opens it and writes the passes of dummy arguments as actual arguments;
// 0 while it is not open.
extern int fu_unkargs;
// After the global pass: closes the unknown-argument work file when it was
// opened (it is not read back).
void doargs();

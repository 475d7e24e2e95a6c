// The IL output state: a fatal end closes and removes the file it created.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "frontend/base/il_output.h"
#include "tests/temp_folder.h"

namespace {

// A new file in a fresh folder, open for writing as the IL output would be.
class IlOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.made());
    name = folder.file("out.cil");
    stream = fopen(name.c_str(), "wb");
    ASSERT_NE(stream, nullptr);
  }
  test_temp::Folder folder{"il_output"};
  std::string name;
  FILE* stream = nullptr;
};

TEST_F(IlOutput, AbandonClosesAndRemoves) {
  il_output_set(stream, name.c_str());
  EXPECT_EQ(il_output.stream, stream);
  EXPECT_STREQ(il_output.file_name, name.c_str());
  il_output_abandon();
  EXPECT_EQ(il_output.stream, nullptr);
  EXPECT_EQ(il_output.file_name, nullptr);
  EXPECT_NE(access(name.c_str(), F_OK), 0);
  il_output_abandon();  // nothing open: nothing happens
}

TEST_F(IlOutput, ForgetLeavesTheFile) {
  il_output_set(stream, name.c_str());
  il_output_forget();
  EXPECT_EQ(il_output.stream, nullptr);
  fclose(stream);
  EXPECT_EQ(access(name.c_str(), F_OK), 0);
}

}  // namespace

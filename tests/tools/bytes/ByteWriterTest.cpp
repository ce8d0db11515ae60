/*
 * Builds small byte buffers and compares them whole with byte lists written out by hand, so a
 * change of byte order, field order or padding shows up as a mismatch.
 */
#include "tools/bytes/ByteWriter.h"
#include "tools/qdarchive/ArchiveTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(ByteWriter, FieldsAreLittleEndianAndAppendInOrder)
{
    const uint8_t block[] = {0xAA, 0xBB};
    ByteWriter out({0x01});
    // Low byte first: 0x0403 is stored as 03 04. Each call returns the writer, so one chain
    // appends in reading order after the constructor's 01.
    out.u8(0x02).u16(0x0403).u32(0x08070605u).raw("ID").raw(block).zeros(2);
    const std::vector<uint8_t> expected = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                           0x08, 'I',  'D',  0xAA, 0xBB, 0x00, 0x00};
    EXPECT_EQ(out.bytes(), expected);
    EXPECT_EQ(out.size(), expected.size());
    EXPECT_EQ(out.take(), expected);
}

TEST(ArchiveTable, CountRecordsThenTheTableOffset)
{
    ByteWriter out;
    // A name goes out as its length, then its letters with no terminator.
    appendArchiveTable(out, {{"ab", 1, 2, 3, 4}, {"", 5, 6, 7, 8}}, 0x11223344u);
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0,                                                  // count
        1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 'a', 'b',
        5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0,  // an empty name
        0x44, 0x33, 0x22, 0x11,                                      // the table offset
    };
    EXPECT_EQ(out.bytes(), expected);
}

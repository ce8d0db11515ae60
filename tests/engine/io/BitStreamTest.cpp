/*
 * Checks bit-level reads and writes on small buffers whose bytes can be worked out by hand. A
 * stream has one position, counted in bits from the lowest bit of the first byte, and each read or
 * write moves it on, so the order of calls decides where a value lands.
 */
#include "engine/io/BitStream.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(BitStream, SmallFieldsPackLeastSignificantBitFirst)
{
    std::array<uint8_t, 2> buf{};
    BitStream w(buf.data());
    w.writeBits(5, 3);
    w.writeBits(0, 5);
    EXPECT_EQ(buf[0], 0x05);
    EXPECT_EQ(w.getPosition(), 8);

    std::array<uint8_t, 2> buf2{};
    BitStream w2(buf2.data());
    w2.writeBit(true);
    // Seven ones fill bits 1 to 7 and the eighth becomes bit 0 of the next byte.
    w2.writeU8(0xFF);
    EXPECT_EQ(buf2[0], 0xFF);
    EXPECT_EQ(buf2[1], 0x01);
}

TEST(BitStream, UnalignedWordStraddlesFiveBytesAndReadsBack)
{
    std::array<uint8_t, 5> buf{};
    BitStream w(buf.data());
    w.setPosition(4);
    // The lowest digit, F, goes to the upper half of byte 0 and the highest, D, to the lower half
    // of byte 4.
    w.writeU32(0xDEADBEEF);
    EXPECT_EQ(buf[0], 0xF0);
    EXPECT_EQ(buf[4], 0x0D);

    BitStream r(buf.data());
    r.setPosition(4);
    EXPECT_EQ(r.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.getPosition(), 36);
}

TEST(BitStream, WritesLeaveOtherBitsAlone)
{
    std::array<uint8_t, 3> buf{0xFF, 0xFF, 0xFF};
    BitStream w(buf.data());
    w.setPosition(5);
    w.writeBits(0, 9);  // clears bits 5..13 only
    EXPECT_EQ(buf[0], 0x1F);
    EXPECT_EQ(buf[1], 0xC0);
    EXPECT_EQ(buf[2], 0xFF);

    const std::array<uint8_t, 1> src{0x00};
    // Continues at bit 14, where the last write stopped.
    w.writeBitsFromBuffer(src.data(), 3);  // bits 14..16
    EXPECT_EQ(buf[1], 0x00);
    EXPECT_EQ(buf[2], 0xFE);
}

TEST(BitStream, BufferCopiesKeepDestinationBitsBeyondN)
{
    const std::array<uint8_t, 2> src{0xA5, 0x03};
    std::array<uint8_t, 2> dst{0x00, 0xF0};
    BitStream r(src.data());
    // Eight bits fill the first byte; the other two, both ones, turn 0xF0 into 0xF3.
    r.readBitsToBuffer(dst.data(), 10);
    EXPECT_EQ(dst[0], 0xA5);
    EXPECT_EQ(dst[1], 0xF3);
    EXPECT_EQ(r.getPosition(), 10);
}

TEST(BitStream, ReadsMatchWrittenValuesOfEveryWidth)
{
    std::vector<uint8_t> buf(200, 0);
    BitStream w(buf.data());
    for (uint32_t n = 1; n <= 32; ++n) {
        // Width 32 has its own mask because shifting a 32-bit value by 32 is undefined.
        const uint32_t value = (0x9E3779B9u * n) & (n == 32 ? 0xFFFFFFFFu : ((1u << n) - 1));
        w.writeUnsigned(value, n);
    }
    BitStream r(buf.data());
    for (uint32_t n = 1; n <= 32; ++n) {
        const uint32_t value = (0x9E3779B9u * n) & (n == 32 ? 0xFFFFFFFFu : ((1u << n) - 1));
        EXPECT_EQ(r.readUnsigned(n), value) << "width " << n;
    }
    EXPECT_EQ(r.getPosition(), w.getPosition());
}

TEST(BitStream, ReadByteKeepsUpperBitsClear)
{
    const std::array<uint8_t, 1> src{0xFF};
    BitStream r(src.data());
    EXPECT_EQ(r.readByte(3), 0x07);
    EXPECT_EQ(r.readByte(5), 0x1F);
}

TEST(BitStream, LittleEndianHelpers)
{
    const std::array<uint8_t, 4> b{0xFE, 0xFF, 0x34, 0x12};
    EXPECT_EQ(readInt16LE(b.data()), -2);
    EXPECT_EQ(readUInt32LE(b.data()), 0x1234FFFEu);
}

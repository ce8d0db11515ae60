// Quad batches on the recording backend: fixed capacity, the index pattern,
// the upload of the used vertices only, one draw or none.
#include "engine/graphics/QuadBuffer.h"

#include "support/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using host::GpuCall;

namespace {

std::array<VERTEX_PCTM, 4> quad(float x)
{
    std::array<VERTEX_PCTM, 4> q{};
    for (size_t i = 0; i < 4; ++i) {
        // Each corner gets its own x, so a vertex can be traced to its quad and corner: quad(20)
        // holds 20, 21, 22 and 23.
        q[i].x = x + static_cast<float>(i);
        q[i].a = 1.0f;
    }
    return q;
}

class QuadBufferTest : public ::testing::Test, protected RecordingGraphics {
protected:
    // The device must exist before a batch is constructed, because the batch creates its buffers
    // in its constructor.
    void SetUp() override { ASSERT_EQ(create(backend), host::S_OK); }
};

TEST_F(QuadBufferTest, FullBatchDropsFurtherQuadsAndDrawsWhatItHolds)
{
    // Capacity is counted in quads: 2 quads are 8 vertices and 12 indices. The third quad below is
    // dropped whole and the first two stay as they were.
    QuadBuffer<VERTEX_PCTM> batch(2);
    ASSERT_NE(batch.vertices, nullptr);
    for (float x : {10.0f, 20.0f, 30.0f}) batch.vertices->addQuad(quad(x).data());
    EXPECT_EQ(batch.vertices->used(), 8u);
    // Vertex 4 is the first corner of the second quad.
    EXPECT_EQ(batch.vertices->data()[4].x, 20.0f);

    ASSERT_EQ(batch.upload(), host::S_OK);
    batch.bind();
    batch.draw();
    const std::vector<host::DrawRecord> draws = backend.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].indexCount, 12u);
    EXPECT_EQ(draws[0].startIndex, 0u);
    EXPECT_EQ(draws[0].vertexBuffer, batch.vertices->buffer());
    // The stride is the size of one VERTEX_PCTM in bytes.
    EXPECT_EQ(draws[0].stride, 56u);
    EXPECT_EQ(draws[0].offset, 0u);
    EXPECT_EQ(draws[0].indexBuffer, batch.indices->buffer());
    EXPECT_EQ(draws[0].indexFormat, host::Format::R32_UINT);
}

TEST_F(QuadBufferTest, EmptyBatchIssuesNoDraw)
{
    QuadBuffer<VERTEX_PC> batch(4);
    batch.vertices->addQuad(nullptr);  // adds nothing
    // Uploading an empty batch counts as success, so callers need no check of their own before the
    // upload and draw.
    ASSERT_EQ(batch.upload(), host::S_OK);
    batch.bind();
    batch.draw();
    EXPECT_EQ(backend.count(GpuCall::DrawIndexed), 0u);
}

TEST_F(QuadBufferTest, IndicesHoldTwoClockwiseTrianglesPerQuad)
{
    QuadBuffer<VERTEX_PCT> one(1);
    // The two triangles share the edge between corners 1 and 2. The pattern is there without any
    // quad added, since it depends on the capacity alone.
    const std::vector<uint32_t> expected = {0, 1, 2, 1, 3, 2};
    EXPECT_EQ(std::vector<uint32_t>(one.indices->data(), one.indices->data() + 6), expected);

    QuadBuffer<VERTEX_PCT> three(3);
    const host::Buffer* buffer = three.indices->buffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->desc().usage, host::Usage::Default);
    ASSERT_EQ(buffer->contents().size(), 18u * 4);
    uint32_t third[6];
    // Twelve indices of four bytes belong to the first two quads. The third starts at vertex 2 * 4
    // = 8, which is added to each entry of the pattern.
    std::memcpy(third, buffer->contents().data() + 12 * 4, sizeof(third));
    EXPECT_EQ(std::vector<uint32_t>(third, third + 6), (std::vector<uint32_t>{8, 9, 10, 9, 11, 10}));
    EXPECT_EQ(three.vertices->buffer()->desc().byteWidth, 12u * 40);
}

TEST_F(QuadBufferTest, UploadCopiesTheUsedVerticesOnly)
{
    QuadBuffer<VERTEX_PCTM> batch(4);
    batch.vertices->addQuad(quad(1).data());
    batch.vertices->addQuad(quad(100).data());
    ASSERT_EQ(batch.upload(), host::S_OK);

    // Clearing resets the count and the array in memory but not the GPU buffer, which changes only
    // on upload.
    batch.clear();
    EXPECT_EQ(batch.vertices->used(), 0u);
    EXPECT_EQ(batch.vertices->data()[4].x, 0.0f);  // the array is zeroed
    batch.vertices->addQuad(quad(50).data());
    ASSERT_EQ(batch.upload(), host::S_OK);

    // The buffer past the one quad still holds the earlier frame's second quad.
    const std::vector<uint8_t>& bytes = batch.vertices->buffer()->contents();
    VERTEX_PCTM first{}, fifth{};
    std::memcpy(&first, bytes.data(), sizeof(first));
    std::memcpy(&fifth, bytes.data() + 4 * sizeof(VERTEX_PCTM), sizeof(fifth));
    EXPECT_EQ(first.x, 50.0f);
    // A copy of the whole array would have put a zero here, because the array was cleared before
    // the second upload.
    EXPECT_EQ(fifth.x, 100.0f);
}

TEST_F(QuadBufferTest, ClearLeavesTheWholeArrayZeroWhateverEarlierFramesHeld)
{
    QuadBuffer<VERTEX_PCTM> batch(3);
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) batch.vertices->addQuad(quad(x).data());  // the last is dropped
    batch.clear();
    // A short frame follows a full one, so anything the first clear left behind in the later quads
    // would still be there.
    batch.vertices->addQuad(quad(5).data());
    batch.clear();
    // Comparing raw bytes over the full capacity covers each field of each vertex, not just x.
    const auto* bytes = reinterpret_cast<const uint8_t*>(batch.vertices->data());
    const std::vector<uint8_t> all(bytes, bytes + batch.vertices->capacity() * sizeof(VERTEX_PCTM));
    EXPECT_EQ(all, std::vector<uint8_t>(all.size(), 0));
}

TEST_F(QuadBufferTest, FailedVertexBufferIsNeverMapped)
{
    // One creation is refused, and it hits the vertex buffer because that is created before the
    // index buffer.
    backend.failCall(GpuCall::CreateBuffer);
    QuadBuffer<VERTEX_PCTM> batch(2);
    EXPECT_EQ(batch.vertices->buffer(), nullptr);
    EXPECT_NE(batch.indices->buffer(), nullptr);
    // The array in memory still takes quads, so the upload has data to copy and fails only for
    // want of a buffer.
    batch.vertices->addQuad(quad(0).data());
    backend.clearCalls();
    EXPECT_EQ(batch.upload(), host::E_FAIL);
    EXPECT_EQ(backend.count(GpuCall::Map), 0u);
}

TEST(QuadBuffer, WithoutGraphicsTheArraysStillWork)
{
    // No device is created in this test, so both buffers stay null while the arrays in memory are
    // allocated as usual.
    QuadBuffer<VERTEX_PC> batch(1);
    EXPECT_EQ(batch.vertices->buffer(), nullptr);
    EXPECT_EQ(batch.indices->buffer(), nullptr);
    VERTEX_PC corners[4] = {};
    batch.vertices->addQuad(corners);
    EXPECT_EQ(batch.vertices->used(), 4u);
    EXPECT_EQ(batch.upload(), host::E_FAIL);
    batch.draw();  // nothing to draw with
}

} // namespace

// Runs qdsfxgen into a fresh folder and checks each effect by what can be
// measured: layout, length, level, and enough spectral shape to tell the
// sounds apart and know they move the way their names say.
#include "engine/sound/SoundEffectTable.h"
#include "engine/sound/WavFile.h"
#include "tools/sfxgen/EffectGenerator.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string generator = QD_BINARY_DIR "/tools/sfxgen/qdsfxgen";

// Returns what std::system gives, 0 for success. The arguments reach the shell unquoted, so a path
// containing a space would be split in two.
int runGenerator(const std::string& args)
{
    return std::system((generator + " " + args + " >/dev/null 2>&1").c_str());
}

// wav.samples points into bytes, so the two must stay together. Moving a Pcm hands over the
// string's buffer and keeps the pointer valid; a copy would still point into the source's buffer.
struct Pcm {
    std::string bytes;
    WavFile wav;
    std::vector<double> s;  // samples in [-1, 1]
    double seconds() const { return static_cast<double>(s.size()) / wav.sampleRate; }
};

// If the file does not parse or is not 16-bit, s stays empty, which the layout test checks for
// before anything else.
Pcm load(const std::string& path)
{
    Pcm pcm;
    pcm.bytes = readFileBytes(path);
    const auto* data = reinterpret_cast<const uint8_t*>(pcm.bytes.data());
    if (!WavFile::parse(data, pcm.bytes.size(), pcm.wav) || pcm.wav.bitsPerSample != 16) {
        return pcm;
    }
    for (uint32_t i = 0; i + 1 < pcm.wav.sampleBytes; i += 2) {
        // Low byte first; the cast to int16_t brings back the sign. Bytes 00 80 become -32768 and
        // so -1.0, bytes 00 40 become 0.5.
        const auto v = static_cast<int16_t>(pcm.wav.samples[i] | (pcm.wav.samples[i + 1] << 8));
        pcm.s.push_back(v / 32768.0);
    }
    return pcm;
}

double peakDb(const std::vector<double>& s)
{
    double peak = 0.0;
    for (double x : s) {
        peak = std::max(peak, std::fabs(x));
    }
    // The floor turns silence into -240 dB instead of minus infinity. A peak of 0.891 gives about
    // -1 dB.
    return 20.0 * std::log10(std::max(peak, 1e-12));
}

// Level of the samples from from up to but not including to. Averaging squares and taking 10 times
// the logarithm equals 20 times the logarithm of the RMS value, and the floor of 1e-24 again means
// -240 dB.
double rmsDb(const std::vector<double>& s, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += s[i] * s[i];
    }
    return 10.0 * std::log10(std::max(sum / static_cast<double>(std::max<size_t>(to - from, 1)), 1e-24));
}

// In-place radix-2 transform without scaling; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, with j counting from the top bit down. For 8
    // elements, index 1 (001) trades with 4 (100). Testing i < j swaps each pair once; swapping
    // again would undo it.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Merges neighbouring transforms of half the length, doubling until one covers everything. wn
    // steps round the unit circle by one factor of w per element.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Power-weighted mean frequency over the whole sound: where its energy sits.
double centroidHz(const Pcm& pcm)
{
    constexpr size_t N = 1024;
    std::vector<double> power(N / 2, 0.0);
    // Frames overlap by half. A sound shorter than 1024 samples still gets one frame, padded with
    // zeros; in a longer one, leftover samples that do not fill a frame are not counted.
    for (size_t start = 0; start + N <= pcm.s.size() || start == 0; start += N / 2) {
        std::vector<std::complex<double>> frame(N);
        for (size_t i = 0; i < N; ++i) {
            const double x = start + i < pcm.s.size() ? pcm.s[start + i] : 0.0;
            // The Hann window fades the frame's edges, which would otherwise spread energy over
            // the spectrum and pull the mean away.
            frame[i] = x * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / N));
        }
        fft(frame);
        for (size_t k = 0; k < N / 2; ++k) {
            power[k] += std::norm(frame[k]);
        }
        if (start + N > pcm.s.size()) {
            break;
        }
    }
    double weighted = 0.0, total = 0.0;
    // Bin 0 is the constant offset and has no pitch, so it is skipped. Bin k stands for k *
    // sampleRate / 1024 Hz.
    for (size_t k = 1; k < N / 2; ++k) {
        weighted += power[k] * k * pcm.wav.sampleRate / N;
        total += power[k];
    }
    return weighted / total;
}

// Zero crossings per second between two times: twice the pitch of a tone.
double crossingsPerSecond(const Pcm& pcm, double from, double to)
{
    const auto a = static_cast<size_t>(from * pcm.wav.sampleRate);
    const auto b = std::min(static_cast<size_t>(to * pcm.wav.sampleRate), pcm.s.size());
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i) {
        // Zero counts as positive, so a sample of exactly 0 between two positive ones is no
        // crossing. A 440 Hz tone gives about 880 per second.
        crossings += (pcm.s[i - 1] < 0.0) != (pcm.s[i] < 0.0);
    }
    return crossings / (static_cast<double>(b - a) / pcm.wav.sampleRate);
}

// Loud moments: 5 ms windows above half the loudest, merged when closer than 40 ms.
int countBursts(const Pcm& pcm)
{
    const size_t window = pcm.wav.sampleRate / 200;
    std::vector<double> level;
    for (size_t i = 0; i + window <= pcm.s.size(); i += window) {
        level.push_back(rmsDb(pcm.s, i, i + window));
    }
    const double loudest = *std::max_element(level.begin(), level.end());
    int bursts = 0;
    // The large start value makes the first loud window count as a burst.
    int quietWindows = 1000;
    for (double l : level) {
        if (l > loudest - 6.0) {
            // Eight quiet windows of 5 ms are the 40 ms gap. Two loud windows, nine quiet ones and
            // another loud one make two bursts; with only five quiet ones they would be one.
            bursts += quietWindows >= 8;
            quietWindows = 0;
        } else {
            ++quietWindows;
        }
    }
    return bursts;
}

class SfxGenTest : public ::testing::Test {
protected:
    // Runs once before the fixture's tests, which then share the loaded effects and only read
    // them.
    static void SetUpTestSuite()
    {
        folder = new TempFolder(false);
        ASSERT_TRUE(sfx::generateEffects(folder->path().string()));
        for (int32_t id = 0; id < SoundEffectCount; ++id) {
            // The id is used both as enum value and as row index, so the table has to keep the
            // order of the enum.
            effects[static_cast<SoundEffectId>(id)] = load(folder->file(SoundEffectTable::rows()[id].file));
        }
    }
    static void TearDownTestSuite()
    {
        delete folder;
        effects.clear();
    }
    static const Pcm& effect(SoundEffectId id) { return effects.at(id); }

    static TempFolder* folder;
    static std::map<SoundEffectId, Pcm> effects;
};

TempFolder* SfxGenTest::folder = nullptr;
std::map<SoundEffectId, Pcm> SfxGenTest::effects;

} // namespace

TEST_F(SfxGenTest, WritesEveryTableFileAsCanonical16BitMonoPcm)
{
    for (int32_t id = 0; id < SoundEffectCount; ++id) {
        const char* name = SoundEffectTable::rows()[id].name;
        const Pcm& pcm = effect(static_cast<SoundEffectId>(id));
        ASSERT_FALSE(pcm.s.empty()) << name;
        // The explicit length keeps the zero bytes of the little-endian chunk size 16, where a
        // plain literal would end at the first one.
        EXPECT_EQ(pcm.bytes.substr(12, 8), std::string("fmt \x10\0\0\0", 8)) << name;
        EXPECT_EQ(pcm.bytes.substr(36, 4), "data") << name;
        EXPECT_EQ(pcm.wav.samples, reinterpret_cast<const uint8_t*>(pcm.bytes.data()) + 44) << name;
        EXPECT_EQ(pcm.wav.channels, 1) << name;
        // Chunk header at 12, plus 8 and 16 bytes, puts "data" at 36 and the samples at 44. Equal
        // totals mean that nothing follows the samples.
        EXPECT_EQ(pcm.bytes.size(), 44u + pcm.wav.sampleBytes) << name;
    }
}

TEST_F(SfxGenTest, EffectsAreShortNormalisedAndEndQuietly)
{
    for (int32_t id = 0; id < SoundEffectCount; ++id) {
        const auto effectId = static_cast<SoundEffectId>(id);
        const char* name = SoundEffectTable::rows()[id].name;
        const Pcm& pcm = effect(effectId);
        const bool longer = effectId == SoundEffectId::LevelUp || effectId == SoundEffectId::Explosion00 ||
                            effectId == SoundEffectId::Explosion01;
        EXPECT_GE(pcm.seconds(), 0.04) << name;
        EXPECT_LE(pcm.seconds(), longer ? 1.5 : 0.6) << name;
        // Peaks at -1 dB are about 0.891 of full scale, which gives every effect the same
        // headroom.
        EXPECT_NEAR(peakDb(pcm.s), -1.0, 0.05) << name;
        EXPECT_GT(rmsDb(pcm.s), -30.0) << name;  // clearly more than a faint tail
        // A sound that starts or stops far from zero makes an audible click, so both ends must be
        // within 0.01.
        EXPECT_LT(std::fabs(pcm.s.front()), 0.01) << name;
        EXPECT_LT(std::fabs(pcm.s.back()), 0.01) << name;
        // The last tenth has faded well below the peak.
        EXPECT_LT(rmsDb(pcm.s, pcm.s.size() * 9 / 10), -12.0) << name;
    }
}

TEST_F(SfxGenTest, EveryEffectIsItsOwnSound)
{
    for (int32_t a = 0; a < SoundEffectCount; ++a) {
        for (int32_t b = a + 1; b < SoundEffectCount; ++b) {
            EXPECT_NE(effect(static_cast<SoundEffectId>(a)).bytes, effect(static_cast<SoundEffectId>(b)).bytes)
                << a << " " << b;
        }
    }
    // The four guns differ in brightness or in length.
    const SoundEffectId guns[] = {SoundEffectId::Gun00, SoundEffectId::Gun01, SoundEffectId::Gun02,
                                  SoundEffectId::Gun03};
    for (size_t a = 0; a < 4; ++a) {
        for (size_t b = a + 1; b < 4; ++b) {
            const Pcm& x = effect(guns[a]);
            const Pcm& y = effect(guns[b]);
            const double brightness = centroidHz(x) / centroidHz(y);
            const double length = x.seconds() / y.seconds();
            // Logarithms treat both directions alike: ratios of 1.25 and 0.8 are equally far from
            // 1. One of the two measures has to differ by that much for each pair.
            EXPECT_TRUE(std::fabs(std::log(brightness)) > std::log(1.25) || std::fabs(std::log(length)) > std::log(1.25))
                << "gun0" << a << " and gun0" << b << ": centroids " << centroidHz(x) << " " << centroidHz(y)
                << " Hz, lengths " << x.seconds() << " " << y.seconds() << " s";
        }
    }
}

TEST_F(SfxGenTest, EffectsMoveTheWayTheirNamesSay)
{
    // Explosions are the deepest of the noises.
    for (SoundEffectId boom : {SoundEffectId::Explosion00, SoundEffectId::Explosion01}) {
        for (SoundEffectId other : {SoundEffectId::Gun00, SoundEffectId::Gun01, SoundEffectId::Gun02, SoundEffectId::Gun03,
                                    SoundEffectId::Shot00, SoundEffectId::Shot01, SoundEffectId::Shot02, SoundEffectId::Jab00}) {
            // With an explosion at 400 Hz, each of the other noises would have to lie above 600
            // Hz.
            EXPECT_LT(1.5 * centroidHz(effect(boom)), centroidHz(effect(other)))
                << static_cast<int>(boom) << " against " << static_cast<int>(other);
        }
    }

    // The level-up jingle rises: its held last note is higher than its first.
    const Pcm& levelUp = effect(SoundEffectId::LevelUp);
    // Crossings are twice the pitch on both sides, so the factor is also the ratio of the two
    // pitches.
    EXPECT_GT(crossingsPerSecond(levelUp, 0.4, 0.6), 1.6 * crossingsPerSecond(levelUp, 0.01, 0.09));

    // Slime cries: voice00 rises, voice01 falls.
    const Pcm& rising = effect(SoundEffectId::Voice00);
    // In a 50 ms window one crossing more or less changes the result by 20 per second, so the
    // factor leaves room for that.
    EXPECT_GT(crossingsPerSecond(rising, 0.25, 0.3), 1.5 * crossingsPerSecond(rising, 0.02, 0.07));
    const Pcm& falling = effect(SoundEffectId::Voice01);
    EXPECT_LT(crossingsPerSecond(falling, 0.33, 0.4), crossingsPerSecond(falling, 0.02, 0.09) / 1.5);

    // Reloading is two clicks; the empty click is one, and shorter.
    EXPECT_EQ(countBursts(effect(SoundEffectId::Bullet00)), 2);
    EXPECT_EQ(countBursts(effect(SoundEffectId::Bullet01)), 1);
    EXPECT_LT(effect(SoundEffectId::Bullet01).seconds(), effect(SoundEffectId::Bullet00).seconds());
}

TEST(SfxGen, OutputIsTheSameOnEveryRun)
{
    TempFolder first(false);
    TempFolder second(false);
    ASSERT_TRUE(sfx::generateEffects(first.path().string()));
    // One folder is filled by the library call and the other by the program in its own process, so
    // equal bytes rule out influence from the clock, a random seed or leftover state.
    ASSERT_EQ(runGenerator(second.path().string()), 0);  // the tool itself, too
    for (const SoundRow& row : SoundEffectTable::rows()) {
        EXPECT_EQ(readFileBytes(first.file(row.file)), readFileBytes(second.file(row.file))) << row.name;
    }
}

TEST(SfxGen, FailsWithoutAnOutputFolderOrWhenItCannotWrite)
{
    EXPECT_NE(runGenerator(""), 0);
    TempFolder folder(false);
    // A plain file already holding the name "data" stops the folder from being created, whatever
    // rights the test runs with.
    writeFileBytes(folder.file("data"), "a file where a folder must go");
    EXPECT_NE(runGenerator(folder.path().string()), 0);
}

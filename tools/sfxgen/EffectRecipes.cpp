/*
 * Turns an effect id into an unscaled Sound: makeEffect picks a builder, which sets the length and
 * mixes voices in with Sound::add. A voice is a mutable lambda holding its own oscillators,
 * filters and noise, whose state runs on from sample to sample. Helpers such as thump, click and
 * blip supply layers that several recipes share. Noise seeds are constants or are drawn from a
 * noise seeded with one, so the order of draws is part of the result. Levels matter only relative
 * to one another within a sound, since finish scales the peak.
 */
#include "tools/sfxgen/EffectRecipes.h"

#include "engine/util/Random.h"
#include "tools/sfxgen/Dsp.h"

#include <array>
#include <cmath>

namespace sfx {

namespace {

constexpr double Rate = Sound::SampleRate;

// White noise in [-1, 1] from the recipe's own generator.
class Noise {
public:
    explicit Noise(uint32_t seed) { random_.seed(seed); }
    double operator()() { return random_.nextSigned(2.0f); }
    double uniform(double low, double high) { return low + (high - low) * random_.nextFloat(1.0f); }
    // A seed for a noise of its own.
    uint32_t seed() { return random_.next(); }

private:
    Random random_;
};

// A falling sine: the low body of shots, landings and blasts.
void thump(Sound& s, double from, double to, double glideSeconds, double tau, double level, double start = 0.0)
{
    Oscillator osc;
    // The oscillator sums the gliding frequency sample by sample, so the pitch bends without a
    // jump in phase. The 2 ms rise softens the onset.
    s.add([=](double t) mutable { return level * osc.sine(glide(t, from, to, glideSeconds), Rate) * attackDecay(t, 0.002, tau); },
          start);
}

// Band-passed noise struck once: clicks and ticks.
void click(Sound& s, Noise& noise, double centre, double tau, double level, double start)
{
    BandPass bp;
    // The seed comes from the caller's noise, so adding a click or reordering two changes the
    // sound of those after it.
    Noise n(noise.seed());
    s.add([=](double t) mutable { return level * bp.process(n(), centre, 0.15, Rate) * decay(t, tau); }, start);
}

// Noise bursts scattered in time: debris and crackle.
void grains(Sound& s, Noise& noise, int count, double spread, double lowCut, double highCut, double minTau,
            double maxTau)
{
    for (int i = 0; i < count; ++i) {
        // Five draws make a grain: start, cutoff, tau, level and seed. They stay separate
        // statements because C++ leaves the order of function arguments unspecified, and another
        // order would give other debris.
        const double start = noise.uniform(0.0, spread);
        const double cutoff = noise.uniform(lowCut, highCut);
        const double tau = noise.uniform(minTau, maxTau);
        const double level = noise.uniform(0.4, 1.0);
        OnePole lp;
        OnePole hp;
        Noise n(noise.seed());
        s.add([=](double t) mutable {
            // The high-pass sits at a quarter of the low-pass cutoff, so a grain drawn at 1600 Hz
            // keeps roughly 400 to 1600 Hz.
            const double x = hp.highPass(lp.lowPass(n(), cutoff, Rate), cutoff * 0.25, Rate);
            return level * x * attackDecay(t, 0.001, tau);
        }, start);
    }
}

// A slime's cry: a frequency-modulated tone along a pitch contour, with a
// slow wobble that makes it sound wet.
void cry(Sound& s, const std::function<double(double)>& pitch, double length, double wobbleHz, double wobbleDepth,
         double start = 0.0)
{
    Oscillator carrier;
    Oscillator wobble;
    s.add([=](double t) mutable {
        // pitch is asked only for times from 0 to length, so a contour need not cover more.
        if (t > length) {
            return 0.0;
        }
        const double f = pitch(t);
        const double p = 2.0 * Pi * carrier.step(f, Rate);
        // Both modulators run off the carrier's own phase, at one and two times its frequency, so
        // the overtones stay harmonic while the pitch moves.
        const double body = std::sin(p + 1.4 * std::sin(p) + 0.5 * std::sin(2.0 * p));
        // The wobble moves the gain between 1 - wobbleDepth and 1; a depth of 0.8 swings it from
        // 0.2 to 1.
        const double wet = 1.0 - wobbleDepth * (0.5 + 0.5 * wobble.sine(wobbleHz, Rate));
        // A 15 ms rise times a quarter cosine that falls from 1 at the start to 0 at length,
        // passing 0.71 halfway. The max below holds it at zero should rounding take the end under
        // it.
        const double envelope = std::min(t / 0.015, 1.0) * std::sin(Pi * std::min(t / length, 1.0) * 0.5 + Pi * 0.5);
        return body * wet * std::max(envelope, 0.0);
    }, start);
}

// An interface tone: a rounded square along a glide, with a short decay.
void blip(Sound& s, double from, double to, double length, double tau, double start = 0.0)
{
    Oscillator osc;
    // The glide spans the whole length, so the end pitch is reached just as the tone is cut. The
    // cut is audible when tau is near length: with 0.06 and 0.05 the level is still about 0.31.
    s.add([=](double t) mutable {
        if (t > length) {
            return 0.0;
        }
        return osc.square(glide(t, from, to, length), Rate) * attackDecay(t, 0.002, tau);
    }, start);
}

Sound guard()
{
    // A struck plate: inharmonic partials that ring out, over a hard click.
    Sound s(0.45);
    // The ratios are not whole numbers, which makes the ring metallic: on 520 Hz they give 520,
    // 1435, 2808 and 4644 Hz. Higher partials start quieter and die sooner, as level and tau show.
    // The three arrays are read by one index and must stay the same length.
    const std::array<double, 4> ratio = {1.0, 2.76, 5.40, 8.93};
    const std::array<double, 4> level = {1.0, 0.6, 0.4, 0.25};
    const std::array<double, 4> tau = {0.16, 0.11, 0.07, 0.045};
    for (size_t i = 0; i < ratio.size(); ++i) {
        Oscillator osc;
        const double f = 520.0 * ratio[i];
        s.add([=](double t) mutable { return level[i] * osc.sine(f, Rate) * attackDecay(t, 0.001, tau[i]); });
    }
    Noise noise(101);
    click(s, noise, 3000.0, 0.004, 3.0, 0.0);
    return s;
}

Sound jab()
{
    // Air parted fast: noise through a band that sweeps up and back down.
    Sound s(0.2);
    Noise n(102);
    BandPass bp;
    OnePole soften;
    s.add([=](double t) mutable {
        // The 0.2 here matches the sound's length, so u runs from 0 to just under 1. The centre
        // climbs from 500 to 3500 Hz at 0.1 s and returns, and the swell peaks at the same moment.
        const double u = t / 0.2;
        const double centre = 500.0 + 3000.0 * std::sin(Pi * u);
        const double swell = std::pow(std::sin(Pi * u), 2.0);
        return soften.lowPass(bp.process(n(), centre, 0.7, Rate), 6000.0, Rate) * swell;
    });
    return s;
}

Sound crash(bool heavy)
{
    // A block breaking: a knock, then debris.
    Sound s(heavy ? 0.55 : 0.45);
    Noise noise(heavy ? 104 : 103);
    thump(s, heavy ? 110.0 : 160.0, heavy ? 50.0 : 80.0, 0.08, heavy ? 0.08 : 0.05, 0.9);
    grains(s, noise, heavy ? 18 : 12, heavy ? 0.35 : 0.25, heavy ? 400.0 : 900.0, heavy ? 1600.0 : 3200.0, 0.015,
           0.06);
    if (heavy) {
        OnePole lp;
        Noise n(1040);
        // A 220 Hz one-pole leaves white noise at about an eighth of its rms level, so the 2.5
        // lifts the rumble back into the mix.
        s.add([=](double t) mutable { return 2.5 * lp.lowPass(n(), 220.0, Rate) * attackDecay(t, 0.01, 0.18); });
    }
    return s;
}

Sound gun(int kind)
{
    // Kinds 0 to 3 seed this noise with 105 to 108. Second noises below take seeds of their own,
    // so that two layers do not repeat the same samples and merge into one.
    Noise n(static_cast<uint32_t>(105 + kind));
    switch (kind) {
    case 0: {
        // Handgun: crack, body, thump.
        Sound s(0.3);
        OnePole hp;
        OnePole lp;
        Noise body(1050);
        // The crack has no rise, so it begins at full level, while the body decays four times more
        // slowly and outlasts it.
        s.add([=](double t) mutable { return 0.9 * hp.highPass(n(), 1000.0, Rate) * decay(t, 0.015); });
        s.add([=](double t) mutable { return 2.2 * lp.lowPass(body(), 1500.0, Rate) * decay(t, 0.06); });
        thump(s, 180.0, 50.0, 0.12, 0.05, 0.8);
        return s;
    }
    case 1: {
        // Rifle: short, bright and ringing.
        Sound s(0.18);
        OnePole hp;
        BandPass ring;
        Noise ringNoise(1060);
        s.add([=](double t) mutable { return hp.highPass(n(), 2500.0, Rate) * decay(t, 0.01); });
        // The low damping of 0.2 makes the band ring near 4000 Hz, and this layer outlives the 10
        // ms crack.
        s.add([=](double t) mutable { return 0.6 * ring.process(ringNoise(), 4000.0, 0.2, Rate) * decay(t, 0.03); });
        thump(s, 250.0, 120.0, 0.05, 0.02, 0.4);
        return s;
    }
    case 2: {
        // Shotgun: long, dark boom.
        Sound s(0.6);
        OnePole lp;
        OnePole hp;
        Noise crack(1070);
        s.add([=](double t) mutable { return 3.0 * lp.lowPass(n(), 900.0, Rate) * attackDecay(t, 0.003, 0.15); });
        s.add([=](double t) mutable { return 0.5 * hp.highPass(crack(), 1500.0, Rate) * decay(t, 0.01); });
        thump(s, 120.0, 40.0, 0.2, 0.12, 1.0);
        return s;
    }
    default: {
        // Energy gun: a high tonal zap falling fast.
        Sound s(0.4);
        Oscillator saw;
        Oscillator square;
        s.add([=](double t) mutable {
            const double f = glide(t, 2600.0, 600.0, 0.25);
            // The square runs 0.5 percent sharp of the saw, so the two beat: 13 Hz apart at 2600
            // Hz, 3 Hz apart at 600 Hz.
            return (0.6 * saw.saw(f, Rate) + 0.5 * square.square(f * 1.005, Rate) + 0.05 * n()) * decay(t, 0.1);
        });
        return s;
    }
    }
}

Sound reloadClick()
{
    // Magazine out and in: two clicks with a slide between.
    Sound s(0.25);
    Noise noise(109);
    click(s, noise, 3200.0, 0.006, 3.0, 0.0);
    Oscillator tick;
    s.add([=](double t) mutable { return 0.5 * tick.sine(2200.0, Rate) * decay(t, 0.01); });
    OnePole hp;
    Noise slide(1090);
    s.add([=](double t) mutable {
        // Here t counts from the layer's start at 0.03 s, so the slide lasts until 0.10 s and
        // leaves a short gap before the second click at 0.12 s. Without the cut at 0.07 the half
        // sine would go on into negative values and sound again.
        return (t > 0.07 ? 0.0 : 0.15 * std::sin(Pi * t / 0.07)) * hp.highPass(slide(), 3000.0, Rate);
    }, 0.03);
    click(s, noise, 2600.0, 0.008, 4.0, 0.12);
    Oscillator tick2;
    // The tone starts together with the second click and gives it a pitch, lower than the first
    // one's 2200 Hz. A fresh oscillator lets it begin at phase zero.
    s.add([=](double t) mutable { return 0.6 * tick2.sine(1800.0, Rate) * decay(t, 0.012); }, 0.12);
    return s;
}

Sound emptyClick()
{
    // A hammer falling on nothing: one dry tick.
    Sound s(0.08);
    Noise noise(110);
    click(s, noise, 4500.0, 0.004, 3.0, 0.0);
    return s;
}

Sound explosion(bool big)
{
    // Noise whose brightness falls away, over a sub-bass thump; the big one
    // crackles as it fades.
    const double length = big ? 1.4 : 1.0;
    Sound s(length);
    Noise n(big ? 112u : 111u);
    std::array<OnePole, 4> lowPass{};
    const double tau = big ? 0.45 : 0.3;
    s.add([=](double t) mutable {
        // The cutoff reaches 90 Hz at four fifths of the length, 1.12 s for the big blast and 0.8
        // s for the small one, then stays there.
        const double cutoff = glide(t, big ? 1400.0 : 1800.0, 90.0, length * 0.8);
        double x = n();
        // Four poles in series cut far more steeply than one. The loop must go by reference: each
        // pole keeps its own state, and a copy would lose it after every sample.
        for (OnePole& pole : lowPass) {
            x = pole.lowPass(x, cutoff, Rate);
        }
        return 8.0 * x * attackDecay(t, 0.005, tau);
    });
    thump(s, 70.0, 30.0, 0.5, big ? 0.35 : 0.25, 0.8);
    if (big) {
        Noise crackle(1120);
        // The grains start within the first 0.8 s of 1.4 and last a few milliseconds, which makes
        // them crackle rather than sound like crash's debris.
        grains(s, crackle, 40, 0.8, 600.0, 2000.0, 0.003, 0.012);
    }
    return s;
}

Sound whoosh(int kind)
{
    Noise n(static_cast<uint32_t>(113 + kind));
    BandPass bp;
    switch (kind) {
    case 0: {
        // Throw: a short whoosh falling in pitch.
        Sound s(0.25);
        s.add([=](double t) mutable {
            const double u = t / 0.25;
            // The 0.25 must not be shorter than the sound: past u = 1 the sine turns negative, and
            // pow with exponent 1.5 would return NaN.
            return bp.process(n(), glide(t, 1800.0, 700.0, 0.25), 0.5, Rate) * std::pow(std::sin(Pi * u), 1.5);
        });
        return s;
    }
    case 1: {
        // Launch: a thump, then a rising rush.
        Sound s(0.4);
        thump(s, 150.0, 60.0, 0.1, 0.05, 0.7);
        s.add([=](double t) mutable {
            const double u = t / 0.38;
            // The rush starts at 0.02 s and takes 0.38 s, so it fades out just as the 0.4 s sound
            // ends. The min holds the sine at its zero if the sound is made longer.
            return 1.5 * bp.process(n(), glide(t, 600.0, 2500.0, 0.38), 0.6, Rate) * std::sin(Pi * std::min(u, 1.0));
        }, 0.02);
        return s;
    }
    default: {
        // Missile: ignition hiss over a low roar.
        Sound s(0.55);
        OnePole hp;
        OnePole lp;
        Noise roar(1150);
        OnePole soften;
        s.add([=](double t) mutable {
            // The two filters in a row leave a hiss of roughly 800 to 5000 Hz, clear of the roar
            // below 160 Hz.
            return soften.lowPass(hp.highPass(n(), 800.0, Rate), 5000.0, Rate) * attackDecay(t, 0.03, 0.25);
        });
        s.add([=](double t) mutable { return 3.0 * lp.lowPass(roar(), 160.0, Rate) * attackDecay(t, 0.02, 0.2); });
        return s;
    }
    }
}

Sound voice(int kind)
{
    switch (kind) {
    case 0: {
        Sound s(0.35);  // rising
        // The pitch arrives at 700 Hz after 0.3 s and is held for the last 0.04 s. The cries in
        // this function end slightly before their sound does, so the envelope can close.
        cry(s, [](double t) { return glide(t, 300.0, 700.0, 0.3); }, 0.34, 9.0, 0.3);
        return s;
    }
    case 1: {
        Sound s(0.45);  // falling
        cry(s, [](double t) { return glide(t, 700.0, 250.0, 0.4); }, 0.44, 7.0, 0.35);
        return s;
    }
    case 2: {
        Sound s(0.18);  // squeak
        // Two glides meet at 1200 Hz at 0.06 s. The second gets t - 0.06 because glide counts from
        // its own zero, and it ends at 0.16 s, inside the 0.17 s cry.
        cry(s, [](double t) { return t < 0.06 ? glide(t, 900.0, 1200.0, 0.06) : glide(t - 0.06, 1200.0, 800.0, 0.1); },
            0.17, 20.0, 0.2);
        return s;
    }
    case 3: {
        Sound s(0.5);  // gurgle
        cry(s, [](double t) { return glide(t, 160.0, 120.0, 0.45); }, 0.49, 18.0, 0.8);
        return s;
    }
    default: {
        Sound s(0.32);  // two chirps
        cry(s, [](double t) { return glide(t, 500.0, 900.0, 0.12); }, 0.12, 12.0, 0.25);
        // The first chirp stops at 0.12 s and this one runs from 0.18 to 0.30 s, leaving 60 ms of
        // silence between them.
        cry(s, [](double t) { return glide(t, 550.0, 1000.0, 0.12); }, 0.12, 12.0, 0.25, 0.18);
        return s;
    }
    }
}

Sound itemLanding()
{
    // A small thud with a glint of a tick.
    Sound s(0.18);
    thump(s, 220.0, 110.0, 0.05, 0.03, 1.0);
    Oscillator glint;
    // The glint waits 5 ms so that it follows the click and the thud's onset.
    s.add([=](double t) mutable { return 0.25 * glint.sine(2600.0, Rate) * attackDecay(t, 0.001, 0.02); }, 0.005);
    Noise noise(120);
    click(s, noise, 1800.0, 0.003, 1.5, 0.0);
    return s;
}

Sound levelUp()
{
    // C, E, G, then the octave held: a rising arpeggio.
    Sound s(1.0);
    const std::array<double, 4> notes = {523.25, 659.26, 783.99, 1046.50};
    for (size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.1 * static_cast<double>(i);
        const double tau = i + 1 == notes.size() ? 0.3 : 0.12;
        // The first three notes are released after 0.1 s, just as the next one starts. The last
        // gets 10 s, far past the 1 s sound, so it is left to its slower decay.
        const double stopAt = i + 1 == notes.size() ? 10.0 : 0.1;
        Oscillator tone;
        Oscillator shimmer;
        const double f = notes[i];
        s.add([=](double t) mutable {
            // The release starts from 1 at stopAt, so the note fades over some 20 ms from its
            // current level, about 0.45, with no step.
            const double release = t < stopAt ? 1.0 : decay(t - stopAt, 0.02);
            return (tone.square(f, Rate) + 0.25 * shimmer.sine(f * 2.0, Rate)) * attackDecay(t, 0.004, tau) * release;
        }, start);
    }
    return s;
}

Sound interfaceSound(SoundEffectId id)
{
    switch (id) {
    case SoundEffectId::Hit00: {
        Sound s(0.12);  // a dull knock with a downward blip
        blip(s, 600.0, 300.0, 0.1, 0.04);
        Noise noise(122);
        click(s, noise, 1200.0, 0.01, 2.0, 0.0);
        return s;
    }
    case SoundEffectId::Get00: {
        Sound s(0.16);  // two steps up
        blip(s, 880.0, 880.0, 0.06, 0.05);
        // Equal ends make glide a steady pitch. The second step starts at 0.06 s, where the first
        // is cut.
        blip(s, 1320.0, 1320.0, 0.1, 0.05, 0.06);
        return s;
    }
    case SoundEffectId::Pause00: {
        Sound s(0.22);  // two triangle tones
        Oscillator a;
        Oscillator b;
        // The first tone is cut at 0.1 s, where the second begins. 784 to 1175 Hz is close to 2:3,
        // a rising fifth.
        s.add([=](double t) mutable { return t > 0.1 ? 0.0 : a.triangle(784.0, Rate) * attackDecay(t, 0.003, 0.06); });
        s.add([=](double t) mutable { return b.triangle(1175.0, Rate) * attackDecay(t, 0.003, 0.05); }, 0.1);
        return s;
    }
    case SoundEffectId::Ok00: {
        Sound s(0.12);
        blip(s, 1200.0, 1800.0, 0.1, 0.05);
        return s;
    }
    case SoundEffectId::Cancel00: {
        Sound s(0.14);
        blip(s, 600.0, 350.0, 0.12, 0.06);
        return s;
    }
    default: {
        Sound s(0.05);  // select: a tick
        Oscillator osc;
        s.add([=](double t) mutable { return osc.sine(1500.0, Rate) * attackDecay(t, 0.001, 0.012); });
        return s;
    }
    }
}

} // namespace

Sound makeEffect(SoundEffectId id)
{
    switch (id) {
    case SoundEffectId::Guard00: return guard();
    case SoundEffectId::Jab00: return jab();
    case SoundEffectId::Crash00: return crash(false);
    case SoundEffectId::Crash01: return crash(true);
    case SoundEffectId::Gun00: return gun(0);
    case SoundEffectId::Gun01: return gun(1);
    case SoundEffectId::Gun02: return gun(2);
    case SoundEffectId::Gun03: return gun(3);
    case SoundEffectId::Bullet00: return reloadClick();
    case SoundEffectId::Bullet01: return emptyClick();
    case SoundEffectId::Explosion00: return explosion(false);
    case SoundEffectId::Explosion01: return explosion(true);
    case SoundEffectId::Shot00: return whoosh(0);
    case SoundEffectId::Shot01: return whoosh(1);
    case SoundEffectId::Shot02: return whoosh(2);
    case SoundEffectId::Voice00: return voice(0);
    case SoundEffectId::Voice01: return voice(1);
    case SoundEffectId::Voice02: return voice(2);
    case SoundEffectId::Voice03: return voice(3);
    case SoundEffectId::Voice04: return voice(4);
    case SoundEffectId::Item00: return itemLanding();
    case SoundEffectId::LevelUp: return levelUp();
    // Interface ids are resolved there, and an id with no case in either switch ends up as the
    // select tick.
    default: return interfaceSound(id);
    }
}

} // namespace sfx

/*
 * Keeps one process-wide MediaState, built on the first call to Media(), that holds the audio
 * engine, the file each sound slot holds and the last music path. DirectMediaInit opens the sound
 * slots, starts the music and opens the input devices, in that order. PlayMusic reads a MIDI file
 * and hands it to the engine. PlaySound loads a WAVE file into a slot only when the slot holds a
 * different name, restarts the slot and may wait for it to finish. MediaReset drops the engine and
 * the bookkeeping so a later init starts fresh.
 */
#include "system/media.h"

#include <cstdlib>
#include <memory>

#include "data/game_data.h"
#include "media/audio.h"
#include "media/wave.h"
#include "sys/clock.h"
#include "sys/path.h"
#include "system/input.h"
#include "ui/toolkit.h"

MediaState::~MediaState() = default;

MediaState& Media() {
  static MediaState state;
  return state;
}

void MediaReset() {
  MediaState& m = Media();
  m.Sound.reset();
  m.SlotFile.clear();
  m.LastMusic.clear();
  InputReset();
}

void DirectMediaInit() {
  SoundInit(10);
  MusicInit();
  InputInit();
}

void SoundInit(int32_t slotCount) {
  MediaState& m = Media();
  m.Sound.reset();
  // A count of 10 makes 11 slots, indices 0 to 10; a negative count makes none, so every slot call
  // is refused afterwards.
  int32_t slots = slotCount < 0 ? 0 : slotCount + 1;
  m.Sound = std::make_unique<media::AudioEngine>(slots, m.NullOutput     ? media::AudioEngine::Output::Null
                                                        : m.SilentOutput ? media::AudioEngine::Output::Silent
                                                                         : media::AudioEngine::Output::Sdl);
  m.Sound->open();
  m.Sound->setVolumeDb(-4.5);
  // Every slot starts with an empty name, so the first PlaySound with any real file name loads it.
  m.SlotFile.assign(static_cast<size_t>(slots), "");
}

std::string SoundFontToUse() {
  if (!Media().SoundFont.empty()) return Media().SoundFont;
  const char* chosen = std::getenv("VORAK_SOUNDFONT");
  return chosen && *chosen ? chosen : media::defaultSoundFont();
}

void MusicInit() {
  MediaState& m = Media();
  // Lets MusicInit run on its own and still find an engine.
  if (!m.Sound) SoundInit(10);
  const GameData& g = Game();
  m.Sound->startMusic(SoundFontToUse(), g.DatFolder.empty() ? "" : g.DatFolder + "MusicLevels.ini");
  // The game's pieces are measured while the title waits, so none keeps a player waiting later;
  // whatever else the folder holds is never read.
  if (g.WavFolder.empty()) return;
  for (std::string_view piece : kGameMusic) {
    std::string bytes;
    if (sys::readFile(g.WavFolder + std::string(piece), bytes, media::kMidiFileMax)) m.Sound->prepareMusic(bytes);
  }
}

void PlayMusic(std::string_view fileName, int32_t repeats) {
  MediaState& m = Media();
  if (ui::isMinimized()) return;
  // An empty name replays LastMusic. The name is recorded before the musicOn check, so a piece
  // asked for while music is off is still the one a later empty-name call starts.
  std::string name(fileName.empty() ? std::string_view(m.LastMusic) : fileName);
  if (name.empty()) return;
  m.LastMusic = name;
  if (!m.Sound || !m.Sound->musicOn()) return;
  std::string bytes;
  std::string error;
  // A repeat count of 1 or less plays the piece once.
  if (!sys::readFile(name, bytes, media::kMidiFileMax, &error) ||
      !m.Sound->playMusic(bytes, repeats > 1 ? repeats : 1, &error)) {
    // A soundfont that failed to load meanwhile has been said already; the piece is not at fault.
    if (m.Sound->musicOn()) media::reportOnce("music " + name + ": " + error);
    m.Sound->stopMusic();
  }
}

void StopMusic() {
  MediaState& m = Media();
  if (m.Sound) m.Sound->stopMusic();
}

bool LoadSoundSlot(int32_t slot, std::string_view fileName) {
  MediaState& m = Media();
  if (!m.Sound || slot < 0 || slot >= static_cast<int32_t>(m.SlotFile.size())) return false;
  auto wave = std::make_shared<media::Wave>();
  std::string error;
  if (!media::loadWave(fileName, *wave, &error)) {
    media::reportOnce("sound " + std::string(fileName) + ": " + error);
    return false;
  }
  m.Sound->load(slot, std::move(wave));
  return true;
}

void SetSoundFrequency(int32_t slot, int32_t& freqDelta) {
  MediaState& m = Media();
  if (!m.Sound || !m.Sound->loaded(slot)) return;
  int base = m.Sound->baseFrequency(slot);
  // Widened to 64 bits so base plus a large delta cannot overflow before the clamp. For example,
  // base 22050 and delta -30000 give -7950, which is raised to kMinFrequency.
  int64_t wanted = static_cast<int64_t>(base) + freqDelta;
  int32_t hz = wanted < media::Mixer::kMinFrequency   ? media::Mixer::kMinFrequency
               : wanted > media::Mixer::kMaxFrequency ? media::Mixer::kMaxFrequency
                                                      : static_cast<int32_t>(wanted);
  // freqDelta receives the change the engine actually applied, measured from the base frequency.
  freqDelta = m.Sound->setFrequency(slot, hz) - base;
}

void PlaySound(int32_t slot, std::string_view fileName, bool loop, bool play, bool waitEnd, int32_t freqDelta) {
  MediaState& m = Media();
  if (ui::isMinimized() || !m.Sound) return;
  // Departure: Helpers refuse what would crash them.
  // Negative slots are refused as well as those above the highest index.
  if (slot < 0 || slot >= static_cast<int32_t>(m.SlotFile.size())) return;
  std::string& held = m.SlotFile[static_cast<size_t>(slot)];
  // A failed load returns before held changes, so the slot keeps its old name and the new file is
  // tried again on the next call.
  if (held != fileName) {
    if (!LoadSoundSlot(slot, fileName)) return;
    held = fileName;
  }
  // The slot is stopped before anything else, so a call with play false only silences it and a
  // replay starts afresh.
  m.Sound->stop(slot);
  if (!play) return;
  SetSoundFrequency(slot, freqDelta);
  m.Sound->play(slot, loop);
  // A looping sound never waits, since it would never end.
  if (loop || !waitEnd) return;
  sys::Clock& c = sys::clock();
  // The wait polls about once a millisecond (a thousandth of the clock's ticks per second) and
  // gives up after seven seconds even if the sound still plays.
  const int64_t deadline = c.now() + 7 * c.frequency();
  const int64_t step = c.frequency() / 1000;
  while (m.Sound->playing(slot) && c.now() < deadline) c.waitUntil(c.now() + step);
}

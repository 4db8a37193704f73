// Generated sound effects (PCM WAV) and songs (Standard MIDI files).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One generated file: stored path and its bytes.
struct SoundFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// The eighteen system sounds, in the order of the system settings
// (cursor, decision, cancel, error, menu, switch, skill exchange, equip,
// trade, hire, revival, release, save, message, damage, critical damage,
// healing, stage clear).
const std::vector<std::string>& SystemSoundPaths();
// Further sounds of the sample database (skills, the editor's previews).
const std::vector<std::string>& ExtraSoundPaths();
// Every WAV file of the folder with its bytes: 22050 Hz, 8 bits, mono PCM.
std::vector<SoundFile> MakeSoundFiles();

// Music files of the folder, in the order of the sample music table
// (title, preparation and world map, stage map, battle, the editor's
// preview "bgm\Free.mid").
const std::vector<std::string>& MusicPaths();
// Every MIDI file with its bytes (format 1, 480 ticks per quarter note).
std::vector<SoundFile> MakeMusicFiles();

// One reset of everything the programs hold process-wide, for tests: each
// layer adds its part from the file that holds the state, so a program gets
// exactly the parts of the layers it links.
#pragma once

// When a part runs (lower first; parts of one order run as added). The
// scripted services are cleared first so the window system can install its
// own over them; the windows close while every layer's state is still
// whole; then the layers from the top down, so each releases what it holds
// of the ones below; the core's clock, random source and program kind last.
enum ResetOrder {
  RESET_SERVICES = 100,
  RESET_WINDOWS = 200,
  RESET_PROGRAMS = 300,
  RESET_FRAMEWORK = 400,
  RESET_DATAMODEL = 500,
  RESET_REPORTLOG = 600,
  RESET_DISPLAY = 700,
  RESET_DEVICES = 800,  // renderer and audio
  RESET_DRAWING = 900,
  RESET_CORE = 1000,
};

// Runs every part added so far, on the calling thread (the one that owns
// the windows); per-thread state of other threads is left alone.
void ResetProcessState();

// Adds a part. Meant for the registrar below.
void AddProcessResetPart(int order, void (*part)());

// Adds a part when constructed. A namespace-scope registrar is fine here:
// it only appends to a registry that is built on first use.
class ProcessResetPart {
 public:
  ProcessResetPart(int order, void (*part)()) { AddProcessResetPart(order, part); }
};

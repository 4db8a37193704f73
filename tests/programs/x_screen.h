// Looking at an X server from a test: the top-level windows it shows, what
// the screen shows over one of them and keys typed into one. Kept apart
// from Xlib's names, which clash with the window system's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xscreen {

// A top-level window being shown, in screen coordinates.
struct Shown {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// What the screen shows over a window: 0xRRGGBB pixels, rows top-down;
// the parts off the screen are black.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

class Screen {
 public:
  // Connects to the named display ("" on failure: Open() is false).
  explicit Screen(const std::string& display);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  bool Open() const { return connection_ != nullptr; }

  // True once a window manager runs (it names its check window on the root).
  bool HasWindowManager();
  // The mapped top-level windows with some part on the screen, bottom first.
  std::vector<Shown> Windows();
  // The mapped window whose name is name (searched through a window
  // manager's frames), where it lies on the screen.
  std::optional<Shown> Named(const std::string& name);
  // The windows named name wherever they are, mapped or not (the
  // program's own, inside a window manager's frame when one runs).
  std::vector<unsigned long> AllNamed(const std::string& name);
  // The program's window shown as window: itself, or the one a window
  // manager's frame holds.
  unsigned long ClientOf(const Shown& window);
  // What the server says of a program's window.
  struct State {
    bool exists = false;
    bool viewable = false;
    bool iconic = false;  // a window manager keeps it as an icon (WM_STATE)
    int width = 0, height = 0;
  };
  State StateOf(unsigned long window);
  Image Grab(const Shown& window);
  // Gives the window the input focus, as a window manager does for a new window.
  void Focus(const Shown& window);
  // True while the input focus lies in the window (or a window inside it).
  bool HasFocus(const Shown& window);
  // Gives the window the input focus and types one key (an X keysym), held
  // for a moment as a hand holds it.
  void Key(const Shown& window, unsigned long keysym);
  // Types a chord: the keys pressed in order and released in reverse (e.g.
  // Control then z).
  void Chord(const Shown& window, const std::vector<unsigned long>& keysyms);
  // Moves the pointer to (x, y) of the window and clicks the left button
  // there through the X server's test input (xdotool), as a hand does: the
  // click goes to whatever window lies under the pointer, window manager or
  // not. False when xdotool is missing or fails.
  bool PointerClick(const Shown& window, int x, int y);
  // Types keys through the X server's test input, as a keyboard does: the
  // words of xdotool's key commands (e.g. {"key", "alt+p"} or {"keydown",
  // "alt"}), to the window that has the input focus; the given window gets
  // it when none has it. False when xdotool is missing or fails.
  bool Type(const Shown& window, const std::vector<std::string>& commands);
  // Drives the pointer through the X server's test input, as a hand does:
  // the words of xdotool's commands (e.g. {"mousemove", "--sync", "10",
  // "20", "mousedown", "1"}), to whatever window lies under it. False when
  // xdotool is missing or fails.
  bool Pointer(const std::vector<std::string>& commands);
  // Holds the left button's presses on a window as a window manager does
  // while it activates the window: the pointer stays frozen and the server
  // keeps the moves made meanwhile (merged into the last) until
  // LetThePressGo.
  void HoldPresses(const Shown& window);
  // True once a press is held.
  bool PressHeld();
  // Lets the held press go on to the window as if it had not been held,
  // and holds no more presses there.
  void LetThePressGo(const Shown& window);
  // Another program's window: shown at (x, y) with the input focus, which
  // goes nowhere when the window goes (as with a window SDL focused).
  unsigned long ShowFocusedWindow(int x, int y, int width, int height);
  // Another program's window that takes no focus and no window manager's
  // frame (as a popup of it): shown at (x, y) over whatever lies there,
  // once the server has mapped it.
  unsigned long ShowPopup(int x, int y, int width, int height);
  void Close(unsigned long window);

  // What a window manager tells of the windows it manages, as a taskbar
  // reads it: its list of them (_NET_CLIENT_LIST), the same bottom first
  // (_NET_CLIENT_LIST_STACKING), and of one of them whether it asks for no
  // taskbar entry (_NET_WM_STATE_SKIP_TASKBAR) and the window it is shown
  // for (WM_TRANSIENT_FOR, 0 for none).
  std::vector<unsigned long> Clients();
  std::vector<unsigned long> ClientsBottomFirst();
  bool SkipsTaskbar(unsigned long client);
  unsigned long TransientFor(unsigned long client);

 private:
  void* connection_ = nullptr;
  std::string display_;
  bool pressHeld_ = false;
};

}  // namespace xscreen

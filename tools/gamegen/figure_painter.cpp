/*
 * Draws the simple figures used on the character sheets and as map characters. A fixed table of
 * looks gives each row its shape, colours, weapon and headgear, and ShapeOf turns a Pose into a
 * whole-figure offset, an arm angle and a flash flag. PaintFigure builds a Pen for the cell,
 * shifted by that offset, draws a ground shadow unless the figure is down, and hands off to one
 * painter per body shape. The Pen maps coordinates in 48-unit cell space to pixels at any scale.
 * Each painter draws back to front, so later parts cover earlier ones, and every figure faces
 * left.
 */
#include "tools/gamegen/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The index is the sheet row. Entry 0 is all zeros with an empty name so that graphic number 0
// draws nothing, and MakeCharacterSheet starts at row 1. Two accent values here are also tested by
// colour: 0x402070 in PaintWeapon picks the cyan staff orb, and 0xF0C040 in PaintBeast picks
// yellow eyes. Changing either accent changes those details too.
const Look kLooks[] = {
    {"", Shape::kHuman, 0, 0, 0, Weapon::kNone, Headgear::kHair},
    {"剣士", Shape::kHuman, 0x3060C0, 0xC08030, 0xF0C8A0, Weapon::kSword, Headgear::kHair},
    {"槍兵", Shape::kHuman, 0x309050, 0xA0A0B0, 0xE8C098, Weapon::kSpear, Headgear::kHelmet},
    {"弓兵", Shape::kHuman, 0x708030, 0x604020, 0xF0C8A0, Weapon::kBow, Headgear::kBandana},
    {"魔術師", Shape::kHuman, 0x7040B0, 0x402070, 0xF0D0B0, Weapon::kStaff, Headgear::kHood},
    {"僧侶", Shape::kHuman, 0xE8E8F0, 0x4080D0, 0xF0C8A0, Weapon::kStaff, Headgear::kHair},
    {"騎士", Shape::kHuman, 0xB8C0D0, 0x3050A0, 0xE8C098, Weapon::kShield, Headgear::kHelmet},
    {"盗賊", Shape::kHuman, 0x806040, 0x303030, 0xE0B890, Weapon::kSword, Headgear::kBandana},
    {"戦士", Shape::kHuman, 0xA04030, 0x503020, 0xE0B080, Weapon::kAxe, Headgear::kHair},
    {"兵士", Shape::kHuman, 0x808890, 0x606870, 0xE8C098, Weapon::kSpear, Headgear::kHelmet},
    {"ゴブリン", Shape::kHuman, 0x806030, 0x404020, 0x70B040, Weapon::kAxe, Headgear::kBandana},
    {"スライム", Shape::kSlime, 0x40A0E0, 0xC0F0FF, 0x40A0E0, Weapon::kNone, Headgear::kHair},
    {"ウルフ", Shape::kBeast, 0x808080, 0xD0D0D0, 0x808080, Weapon::kNone, Headgear::kHair},
    {"スケルトン", Shape::kHuman, 0x505058, 0xE8E0D0, 0xE8E0D0, Weapon::kSword, Headgear::kHair},
    {"ドラゴン", Shape::kDragon, 0xC03030, 0xF0C040, 0xC03030, Weapon::kNone, Headgear::kHair},
    {"コウモリ", Shape::kBat, 0x503060, 0xE04040, 0x503060, Weapon::kNone, Headgear::kHair},
    {"ゴーレム", Shape::kGolem, 0x908070, 0x60C0F0, 0x908070, Weapon::kNone, Headgear::kHair},
    {"王", Shape::kHuman, 0xC02040, 0xF0D040, 0xF0C8A0, Weapon::kStaff, Headgear::kCrown},
    {"姫", Shape::kHuman, 0xF090C0, 0xF0E060, 0xF8D8C0, Weapon::kNone, Headgear::kTiara},
    {"村人", Shape::kHuman, 0x90A060, 0x705030, 0xF0C8A0, Weapon::kNone, Headgear::kHair},
};

// Pose as offsets of the whole figure, the body lean and the weapon angle.
struct PoseShape {
  // Cell units. The Pen multiplies them by the scale, so they shift the figure the same share of
  // the cell at any size.
  double dx, dy;
  double armAngle;  // degrees, 0 = pointing left, positive = raised
  // When set, every Flash() colour is blended 55% toward white for the hurt frame.
  bool flash;
};

// kIdle, kDown and kCount have no case and fall to the default. kDown is told apart by PaintFigure
// itself, not by this table.
PoseShape ShapeOf(Pose pose) {
  switch (pose) {
    case Pose::kBreathe:
      return {0, 1, 10, false};
    case Pose::kStep:
      return {-3, 0, 20, false};
    case Pose::kWindUp:
      return {2, 0, 120, false};
    case Pose::kStrike:
      return {-6, 1, -30, false};
    case Pose::kCast:
      return {0, 0, 80, false};
    case Pose::kHurt:
      return {4, 0, 40, true};
    default:
      return {0, 0, 10, false};
  }
}

// Drawing in cell units (0 .. 48) mapped to pixels.
class Pen {
 public:
  // The pose offset is folded into the origin once, so every later call is shifted with it. At
  // scale 32/48, dx = -6 moves the origin 4 pixels left.
  Pen(Canvas& c, int x, int y, double scale, double dx, double dy)
      : c_(c), x_(x + dx * scale), y_(y + dy * scale), s_(scale) {}
  // Both corners are rounded, and the size is taken as their difference, so shapes that share an
  // edge meet without gaps. Tiny parts still get at least one pixel. At scale 2/3, u = 17 and w =
  // 5 give x0 = round(11.33) = 11 and x1 = round(14.67) = 15, so the width is 4.
  void Rect(double u, double v, double w, double h, Rgb col) {
    int x0 = static_cast<int>(std::lround(x_ + u * s_)), y0 = static_cast<int>(std::lround(y_ + v * s_));
    int x1 = static_cast<int>(std::lround(x_ + (u + w) * s_)),
        y1 = static_cast<int>(std::lround(y_ + (v + h) * s_));
    c_.FillRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0), col);
  }
  void Ellipse(double u, double v, double rx, double ry, Rgb col) {
    c_.FillEllipse(x_ + u * s_, y_ + v * s_, rx * s_, ry * s_, col);
  }
  // Takes the list by value and converts it in place. It holds pairs of u, v that become pixel x,
  // y.
  void Poly(std::vector<double> uv, Rgb col) {
    for (std::size_t i = 0; i < uv.size(); i += 2) uv[i] = x_ + uv[i] * s_, uv[i + 1] = y_ + uv[i + 1] * s_;
    c_.FillPolygon(uv, col);
  }
  // Builds a quad around the segment, offset on each side by half the width along its unit normal.
  // A zero-length segment has no direction and draws nothing.
  void Stroke(double u0, double v0, double u1, double v1, double width, Rgb col) {
    double len = std::hypot(u1 - u0, v1 - v0);
    if (len <= 0) return;
    double nx = -(v1 - v0) / len * width / 2, ny = (u1 - u0) / len * width / 2;
    Poly({u0 + nx, v0 + ny, u1 + nx, v1 + ny, u1 - nx, v1 - ny, u0 - nx, v0 - ny}, col);
  }

 private:
  Canvas& c_;
  double x_, y_, s_;
};

Rgb Flash(Rgb c, bool flash) { return flash ? MixRgb(c, 0xFFFFFF, 0.55) : c; }

// (hx, hy) is the hand. The direction (-cos, -sin) makes 0 degrees point left and positive angles
// point up, matching PoseShape::armAngle. The staff and the bow ignore the angle and are always
// drawn upright.
void PaintWeapon(Pen& p, const Look& look, double hx, double hy, double angle) {
  double a = angle * kPi / 180.0;
  double ux = -std::cos(a), uy = -std::sin(a);
  switch (look.weapon) {
    case Weapon::kSword:
      p.Stroke(hx, hy, hx + ux * 16, hy + uy * 16, 2.5, 0xE0E8F0);
      p.Stroke(hx - uy * 3, hy + ux * 3, hx + uy * 3, hy - ux * 3, 2, 0xC09030);
      break;
    case Weapon::kAxe:
      p.Stroke(hx - ux * 4, hy - uy * 4, hx + ux * 14, hy + uy * 14, 2, 0x805030);
      p.Ellipse(hx + ux * 12 - uy * 3, hy + uy * 12 + ux * 3, 4.5, 4.5, 0xC8D0D8);
      break;
    case Weapon::kSpear:
      p.Stroke(hx - ux * 10, hy - uy * 10, hx + ux * 20, hy + uy * 20, 1.8, 0x906040);
      p.Stroke(hx + ux * 18, hy + uy * 18, hx + ux * 24, hy + uy * 24, 3, 0xE0E8F0);
      break;
    case Weapon::kStaff:
      p.Stroke(hx, hy + 12, hx, hy - 14, 2, 0x906040);
      p.Ellipse(hx, hy - 15, 3.2, 3.2, look.accent == 0x402070 ? 0x60E0FF : 0xF0E080);
      break;
    case Weapon::kBow:
      p.Stroke(hx - 2, hy - 12, hx - 6, hy, 1.6, 0x805020);
      p.Stroke(hx - 6, hy, hx - 2, hy + 12, 1.6, 0x805020);
      p.Stroke(hx - 2, hy - 12, hx - 2, hy + 12, 0.8, 0xE0E0E0);
      break;
    case Weapon::kShield:
      p.Stroke(hx, hy, hx + ux * 14, hy + uy * 14, 2.5, 0xE0E8F0);
      break;
    case Weapon::kNone:
      break;
  }
}

// The skin circle is drawn first, then the headgear over it, then the eye last so no headgear
// hides it. The eye sits on the left, the side the figure faces.
void PaintHead(Pen& p, const Look& look, double hx, double hy, bool flash) {
  p.Ellipse(hx, hy, 6.5, 6.5, Flash(look.skin, flash));
  Rgb acc = Flash(look.accent, flash);
  switch (look.head) {
    case Headgear::kHair:
      p.Ellipse(hx + 1.5, hy - 3, 6.5, 4, acc);
      break;
    case Headgear::kHelmet:
      p.Rect(hx - 6.5, hy - 7, 13, 5, acc);
      p.Rect(hx + 3, hy - 3, 3.5, 6, acc);
      break;
    case Headgear::kHood:
      p.Poly({hx - 7, hy - 1, hx + 1, hy - 13, hx + 8, hy + 3, hx + 4, hy - 4, hx - 4, hy - 5}, acc);
      break;
    case Headgear::kCrown:
      p.Poly({hx - 6, hy - 4, hx - 6, hy - 11, hx - 3, hy - 7, hx, hy - 12, hx + 3, hy - 7, hx + 6, hy - 11,
              hx + 6, hy - 4},
             0xF0D040);
      break;
    case Headgear::kTiara:
      // A gold ellipse with the skin redrawn slightly left over it leaves only a gold rim around
      // the back of the head.
      p.Ellipse(hx + 2, hy - 1, 7, 6.5, 0xF0D060);
      p.Ellipse(hx - 1, hy + 1, 5, 5, Flash(look.skin, flash));
      p.Rect(hx - 4, hy - 7, 8, 2, 0xE0E0F0);
      break;
    case Headgear::kBandana:
      p.Rect(hx - 6.5, hy - 6, 13, 3.5, acc);
      p.Stroke(hx + 6, hy - 4, hx + 10, hy - 1, 2, acc);
      break;
  }
  p.Rect(hx - 4, hy - 1, 1.6, 2, kInk);  // the eye looks left
}

// A down figure is a flat body with the head at its right end. Standing figures draw legs, body,
// belt and head before the arm. The hand lies 9 units from the shoulder point (18, 24) along the
// arm angle. For the wind-up angle of 120, cos = -0.5 and sin ≈ 0.87, so the hand is at about
// (22.5, 16.2). The shield is drawn last and covers the arm.
void PaintHuman(Pen& p, const Look& look, const PoseShape& s, bool down) {
  Rgb body = Flash(look.body, s.flash), dark = ShadeRgb(body, 0.7);
  if (down) {
    p.Rect(8, 36, 30, 8, body);
    PaintHead(p, look, 40, 38, s.flash);
    return;
  }
  bool big = look.weapon == Weapon::kShield;
  p.Rect(17, 34, 5, 11, dark);  // legs
  p.Rect(26, 34, 5, 11, dark);
  p.Poly({16, 20, 32, 20, 34, 37, 14, 37}, body);
  p.Rect(14, 36, 20, 2, ShadeRgb(look.accent, 0.9));  // belt
  PaintHead(p, look, 24, 13, s.flash);
  double a = s.armAngle * kPi / 180.0;
  double hx = 18 - std::cos(a) * 9, hy = 24 - std::sin(a) * 9;
  p.Stroke(20, 23, hx, hy, 3.5, dark);  // arm toward the foe
  PaintWeapon(p, look, hx, hy, s.armAngle);
  if (big) p.Ellipse(15, 28, 5, 7, Flash(look.accent, s.flash));
}

void PaintSlime(Pen& p, const Look& look, const PoseShape& s, bool down) {
  Rgb body = Flash(look.body, s.flash);
  // Wind-up and cast (angles above 60) stretch the body to 1.15, strike (-30) squashes it to 0.8,
  // and down flattens it to 0.4. The width is divided by the square root, so at 0.8 the height is
  // 10.4 and the half-width is about 16.8.
  double squash = down ? 0.4 : (s.armAngle > 60 ? 1.15 : (s.armAngle < 0 ? 0.8 : 1.0));
  double h = 13 * squash;
  p.Ellipse(24, 44 - h, 15 / std::sqrt(squash), h, body);
  p.Ellipse(19, 40 - h * 1.3, 4, 3, Flash(look.accent, s.flash));
  if (!down) p.Rect(17, 44 - h, 2, 3, kInk), p.Rect(24, 44 - h, 2, 3, kInk);
}

// The dragon is this beast with wings and horns switched on. Poses with an arm angle above 60 set
// lift to -4. That raises the wing tip and the tail tip by 4 units and the head by 2.
void PaintBeast(Pen& p, const Look& look, const PoseShape& s, bool down, bool wings, bool horns) {
  Rgb body = Flash(look.body, s.flash), dark = ShadeRgb(body, 0.7);
  if (down) {
    p.Ellipse(26, 40, 16, 5, body);
    p.Ellipse(11, 40, 5, 4, body);
    return;
  }
  double lift = s.armAngle > 60 ? -4 : 0;
  if (wings) p.Poly({26, 26, 40, 6 + lift, 44, 22, 34, 28}, Flash(look.accent, s.flash));
  p.Ellipse(28, 32, 13, 7, body);
  for (double lx : {18.0, 23.0, 32.0, 37.0}) p.Rect(lx, 36, 3, 9, dark);
  p.Stroke(39, 30, 46, 24 + lift, 2.5, body);  // tail
  p.Ellipse(12, 25 + lift / 2, 6.5, 5.5, body);
  p.Poly({5, 25 + lift / 2, 1, 28 + lift / 2, 8, 30 + lift / 2}, body);  // snout
  p.Poly({13, 20 + lift / 2, 15, 13 + lift / 2, 18, 20 + lift / 2}, horns ? 0xF0E0C0 : dark);
  p.Rect(9, 23 + lift / 2, 2, 2, look.accent == 0xF0C040 ? 0xF0F020 : kInk);
}

void PaintBat(Pen& p, const Look& look, const PoseShape& s, bool down) {
  Rgb body = Flash(look.body, s.flash);
  if (down) {
    p.Ellipse(24, 42, 12, 3, body);
    return;
  }
  // Wings point up (-8) for angles above 30, that is wind-up, strike is excluded, cast and hurt.
  // Otherwise they hang down (+4).
  double flap = s.armAngle > 30 ? -8 : 4;
  p.Poly({24, 24, 4, 14 + flap, 8, 26, 12, 24, 16, 30}, body);
  p.Poly({24, 24, 44, 14 + flap, 40, 26, 36, 24, 32, 30}, body);
  p.Ellipse(24, 25, 6, 7, body);
  p.Rect(20, 23, 2, 2, Flash(look.accent, s.flash));
  p.Rect(25, 23, 2, 2, Flash(look.accent, s.flash));
}

// Only the front arm follows the pose angle, reaching 12 units from the shoulder. The back arm
// stays fixed.
void PaintGolem(Pen& p, const Look& look, const PoseShape& s, bool down) {
  Rgb body = Flash(look.body, s.flash), dark = ShadeRgb(body, 0.7);
  if (down) {
    p.Rect(6, 36, 36, 9, body);
    return;
  }
  p.Rect(14, 34, 8, 11, dark);
  p.Rect(27, 34, 8, 11, dark);
  p.Rect(11, 16, 27, 20, body);
  p.Rect(17, 5, 15, 12, body);
  p.Rect(19, 9, 4, 3, look.accent);
  double a = s.armAngle * kPi / 180.0;
  p.Stroke(13, 20, 13 - std::cos(a) * 12, 22 - std::sin(a) * 12, 6, dark);
  p.Stroke(36, 20, 38, 34, 6, dark);
}

}  // namespace

// Writes the table length through count, row 0 included.
const Look* CharacterLooks(int* count) {
  *count = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));
  return kLooks;
}

void PaintFigure(Canvas& canvas, int x, int y, double scale, const Look& look, Pose pose) {
  PoseShape s = ShapeOf(pose);
  bool down = pose == Pose::kDown;
  Pen p(canvas, x, y, scale, s.dx, s.dy);
  // The shadow's u is 24 - dx, and the Pen origin already adds dx. So the shadow stays centred at
  // 24 in the cell while the figure steps or recoils.
  if (!down) p.Ellipse(24 - s.dx, 45, 13, 2.5, 0x203020);  // shadow
  switch (look.shape) {
    case Shape::kHuman:
      PaintHuman(p, look, s, down);
      break;
    case Shape::kSlime:
      PaintSlime(p, look, s, down);
      break;
    case Shape::kBeast:
      PaintBeast(p, look, s, down, false, false);
      break;
    case Shape::kDragon:
      PaintBeast(p, look, s, down, true, true);
      break;
    case Shape::kBat:
      PaintBat(p, look, s, down);
      break;
    case Shape::kGolem:
      PaintGolem(p, look, s, down);
      break;
  }
}

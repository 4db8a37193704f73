/*
 * Parses resource-script text into a Script. Each top-level statement is a directive, a
 * STRINGTABLE, a LANGUAGE line, or a resource id followed by its type keyword. Dialogs, menus and
 * accelerators are parsed into res data and encoded; bitmaps, icons and RCDATA are read from
 * files. Numbers go through a small expression evaluator over symbols seeded from BuiltinSymbols
 * and grown by #define. For #define values and includes, lexer_ points at a temporary lexer and is
 * restored afterwards. Each step records line_ so that Fail reports the line of the last token
 * examined.
 */
#include "tools/rc/rc_parser.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/cp932.h"
#include "platform/ui/winuser.h"
#include "tools/rc/rc_symbols.h"

namespace rc {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Only '/' separates folders; a bare file name resolves against ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// keyword is the script word and style the control's own bits, which are added to WS_CHILD |
// WS_VISIBLE. hasText says whether a quoted text comes before the id.
struct ControlKind {
  const char* keyword;
  const char* className;
  uint32_t style;
  bool hasText;
};

// Entries without WS_TABSTOP, such as GROUPBOX and LISTBOX, are not tab stops unless a style list
// adds it.
const ControlKind kControls[] = {
    {"LTEXT", "STATIC", 0x0000 | WS_GROUP, true},
    {"RTEXT", "STATIC", 0x0002 | WS_GROUP, true},
    {"CTEXT", "STATIC", 0x0001 | WS_GROUP, true},
    {"PUSHBUTTON", "BUTTON", 0x0000 | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", 0x0001 | WS_TABSTOP, true},
    {"CHECKBOX", "BUTTON", 0x0002 | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "BUTTON", 0x0003 | WS_TABSTOP, true},
    {"RADIOBUTTON", "BUTTON", 0x0004, true},
    {"STATE3", "BUTTON", 0x0005 | WS_TABSTOP, true},
    {"AUTO3STATE", "BUTTON", 0x0006 | WS_TABSTOP, true},
    {"GROUPBOX", "BUTTON", 0x0007, true},
    {"AUTORADIOBUTTON", "BUTTON", 0x0009, true},
    {"EDITTEXT", "EDIT", 0x0000 | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "LISTBOX", 0x0001 | WS_BORDER, false},
    {"COMBOBOX", "COMBOBOX", 0x0001 | WS_TABSTOP, false},
    {"SCROLLBAR", "SCROLLBAR", 0x0000, false},
};

}  // namespace

// Every parser starts from the built-in symbols; #define adds to or overwrites them.
RcParser::RcParser() : symbols_(BuiltinSymbols()) {}

// Uses line_, the line of the last token the parser recorded, not the lexer's current position.
void RcParser::Fail(const std::string& message) {
  throw std::runtime_error((lexer_ ? lexer_->File() : std::string("?")) + ":" + std::to_string(line_) + ": " +
                           message);
}

// Consumes the next token whatever its kind, then fails unless the kind matches.
Token RcParser::Expect(Token::Kind kind, const char* what) {
  Token t = lexer_->Next();
  line_ = t.line;
  if (t.kind != kind) Fail(std::string("expected ") + what + ", found '" + t.text + "'");
  return t;
}

// Consumes the token only when it is the given punctuation. Callers ignore the result for commas,
// so commas between arguments are optional.
bool RcParser::Accept(const char* punct) {
  Token t = lexer_->Peek();
  if (t.kind == Token::kPunct && t.text == punct) {
    lexer_->Next();
    return true;
  }
  return false;
}

// Case-insensitive: the token is upper-cased and compared with word, which must therefore be given
// in upper case.
bool RcParser::IsWord(const Token& t, const char* word) {
  return t.kind == Token::kName && Upper(t.text) == word;
}
bool RcParser::IsBegin(const Token& t) {
  return IsWord(t, "BEGIN") || (t.kind == Token::kPunct && t.text == "{");
}
bool RcParser::IsEnd(const Token& t) {
  return IsWord(t, "END") || (t.kind == Token::kPunct && t.text == "}");
}

// Converts the UTF-8 token text to CP932 bytes; any character with no CP932 form is an error.
std::string RcParser::Text(const Token& t) {
  std::string out;
  if (!cp932::FromUtf8(t.text, out)) Fail("text has characters outside CP932: " + t.text);
  return out;
}

void RcParser::IncludeHeader(const std::string& path) {
  // including_ is the stack of headers currently open, so a path already on it means a cycle. The
  // depth cap also bounds recursion through distinct paths.
  constexpr size_t kMaxIncludeDepth = 32;
  for (const std::string& open : including_)
    if (open == path) Fail("#include cycle through " + path);
  if (including_.size() >= kMaxIncludeDepth) Fail("#include nested too deeply");
  std::string text;
  try {
    text = ReadFile(path);
  } catch (const std::exception&) {
    // An unreadable header is skipped without error; its symbols simply stay undefined, and fail
    // only where they are used.
    return;  // system headers such as <windows.h> are not needed
  }
  RcLexer lexer(text, path);
  RcLexer* saved = lexer_;
  const int savedLine = line_;
  lexer_ = &lexer;
  including_.push_back(path);
  // Inside a header only directives are acted on; every other token is read and dropped.
  for (Token t = lexer.Next(); t.kind != Token::kEnd; t = lexer.Next()) {
    if (t.kind == Token::kName && t.text[0] == '#') Directive(t);
  }
  including_.pop_back();
  // Restores the including lexer and line so that later errors point at the script again.
  lexer_ = saved;
  line_ = savedLine;
}

void RcParser::Directive(const Token& t) {
  line_ = t.line;
  if (t.text == "#define") {
    // The name is the first whitespace-separated word. The value is the rest of the line,
    // evaluated by a lexer that keeps the directive's line number.
    std::istringstream in(t.rest);
    std::string name;
    in >> name;
    std::string value;
    std::getline(in, value);
    if (name.empty()) return;
    RcLexer lexer(value, lexer_->File(), t.line);
    RcLexer* saved = lexer_;
    lexer_ = &lexer;
    // An empty value defines 0. Tokens after the first complete expression are ignored, so
    // "#define X 5 6" gives 5. A later #define of the same name overwrites the earlier value.
    long long v = lexer.Peek().kind == Token::kEnd ? 0 : Expression();
    lexer_ = saved;
    symbols_[name] = v;
  } else if (t.text == "#include") {
    std::string rest = t.rest;
    size_t a = rest.find_first_of("\"<");
    size_t b = rest.find_last_of("\">");
    if (a == std::string::npos || b <= a) Fail("bad #include");
    // Only the quoted form is read, relative to folder_, the top script's folder, even for nested
    // includes. Angle-bracket includes are skipped.
    if (rest[a] == '"') IncludeHeader(folder_ + "/" + rest.substr(a + 1, b - a - 1));
  }
  // #pragma, #if, #ifdef, #endif, #undef: not used by our scripts; ignored.
}

long long RcParser::Checked(bool overflowed, long long value) {
  if (overflowed) Fail("arithmetic overflow");
  return value;
}

long long RcParser::Primary() {
  // depth_ bounds recursion through parentheses and unary operators, so deeply nested input fails
  // rather than exhausting the stack.
  constexpr int kMaxDepth = 256;
  Token t = lexer_->Next();
  line_ = t.line;
  if (t.kind == Token::kNumber) return t.number;
  if (t.kind == Token::kName) {
    auto it = symbols_.find(t.text);
    if (it == symbols_.end()) Fail("unknown name " + t.text);
    return it->second;
  }
  // Unary operators apply to a single primary: "-2 + 3" is 1, and "~0x10 & 0xFF" is 0xEF.
  if (t.kind == Token::kPunct && (t.text == "(" || t.text == "~" || t.text == "-")) {
    if (depth_ >= kMaxDepth) Fail("expression nested too deeply");
    ++depth_;
    long long v = t.text == "(" ? Expression() : Primary();
    --depth_;
    if (t.text == "(" && !Accept(")")) Fail("expected )");
    if (t.text == "~") return ~v;
    // Negating LLONG_MIN would overflow, so that case is reported as an error.
    if (t.text == "-") return Checked(v == LLONG_MIN, -v);
    return v;
  }
  Fail("expected a number, found '" + t.text + "'");
}

// Binary operators apply strictly left to right with no precedence, so "1 | 2 & 4" is (1 | 2) & 4,
// which is 0.
long long RcParser::Expression() {
  long long v = Primary();
  for (;;) {
    if (Accept("|")) {
      v |= Primary();
    } else if (Accept("+")) {
      long long r = Primary();
      // __builtin_add_overflow stores the wrapped sum and reports overflow, which Checked turns
      // into an error. The | and & operators cannot overflow.
      bool overflowed = __builtin_add_overflow(v, r, &v);
      Checked(overflowed, v);
    } else if (Accept("-")) {
      long long r = Primary();
      bool overflowed = __builtin_sub_overflow(v, r, &v);
      Checked(overflowed, v);
    } else if (Accept("&")) {
      v &= Primary();
    } else {
      return v;
    }
  }
}

// Reads items separated by '|', starting from base. An item after NOT clears its bits; any other
// item sets them. Each item is one primary, so "NOT WS_VISIBLE | WS_BORDER" clears the visible bit
// and then adds the border.
uint32_t RcParser::StyleList(uint32_t base) {
  uint32_t v = base;
  do {
    if (IsWord(lexer_->Peek(), "NOT")) {
      lexer_->Next();
      v &= ~static_cast<uint32_t>(Primary());
    } else {
      v |= static_cast<uint32_t>(Primary());
    }
  } while (Accept("|"));
  return v;
}

void RcParser::ResourceId(const Token& t, Resource& r) {
  // Numbers and known symbols become a numeric id, truncated to 16 bits; any other name becomes an
  // upper-case string name.
  if (t.kind == Token::kNumber) {
    r.id = static_cast<uint16_t>(t.number);
    return;
  }
  auto it = symbols_.find(t.text);
  if (it != symbols_.end()) {
    r.id = static_cast<uint16_t>(it->second);
  } else {
    r.name = Upper(t.text);
  }
}

void RcParser::SkipOptionalStatements() {
  // LANGUAGE takes one or two comma-separated values, CHARACTERISTICS and VERSION take one; all of
  // them are evaluated and dropped.
  while (IsWord(lexer_->Peek(), "LANGUAGE") || IsWord(lexer_->Peek(), "CHARACTERISTICS") ||
         IsWord(lexer_->Peek(), "VERSION")) {
    // Next consumes the keyword that the loop condition only peeked at.
    bool language = IsWord(lexer_->Next(), "LANGUAGE");
    Expression();
    if (language && Accept(",")) Expression();
  }
}

void RcParser::DialogControl(const Token& keyword, res::DialogTemplateData& d) {
  res::DialogItem it;
  std::string kw = Upper(keyword.text);
  // CONTROL order: text, id, class (quoted or bare), style list over WS_CHILD | WS_VISIBLE, x, y,
  // width, height, then an optional extended style.
  if (kw == "CONTROL") {
    it.text = Text(Expect(Token::kText, "control text"));
    Accept(",");
    it.id = static_cast<uint32_t>(Expression());
    Accept(",");
    Token cls = lexer_->Next();
    if (cls.kind != Token::kText && cls.kind != Token::kName) Fail("expected a class name");
    // The class name is stored as written, without CP932 conversion.
    it.className = cls.text;
    Accept(",");
    it.style = StyleList(WS_CHILD | WS_VISIBLE);
    Accept(",");
    // Coordinates and sizes are truncated to 16 bits.
    it.x = static_cast<int16_t>(Expression());
    Accept(",");
    it.y = static_cast<int16_t>(Expression());
    Accept(",");
    it.cx = static_cast<int16_t>(Expression());
    Accept(",");
    it.cy = static_cast<int16_t>(Expression());
    if (Accept(",")) it.exStyle = StyleList(0);
    d.items.push_back(it);
    return;
  }
  // Other controls take their class and default style from the kControls entry for their keyword.
  const ControlKind* kind = nullptr;
  for (auto& k : kControls) {
    if (kw == k.keyword) kind = &k;
  }
  if (!kind) Fail("unknown control " + keyword.text);
  it.className = kind->className;
  if (kind->hasText) {
    it.text = Text(Expect(Token::kText, "control text"));
    Accept(",");
  }
  it.id = static_cast<uint32_t>(Expression());
  Accept(",");
  it.x = static_cast<int16_t>(Expression());
  Accept(",");
  it.y = static_cast<int16_t>(Expression());
  Accept(",");
  it.cx = static_cast<int16_t>(Expression());
  Accept(",");
  it.cy = static_cast<int16_t>(Expression());
  // The default style is fixed before the optional lists. A style list given after the size starts
  // from it, so NOT can remove default bits such as WS_TABSTOP.
  it.style = WS_CHILD | WS_VISIBLE | kind->style;
  if (Accept(",")) it.style = StyleList(it.style);
  if (Accept(",")) it.exStyle = StyleList(0);
  d.items.push_back(it);
}

void RcParser::Dialog(Resource r, Script& script) {
  res::DialogTemplateData d;
  // Header order: x, y, width, height and an optional help id, which is read and dropped;
  // statements follow until BEGIN.
  d.x = static_cast<int16_t>(Expression());
  Accept(",");
  d.y = static_cast<int16_t>(Expression());
  Accept(",");
  d.cx = static_cast<int16_t>(Expression());
  Accept(",");
  d.cy = static_cast<int16_t>(Expression());
  if (Accept(",")) Expression();  // help id
  bool styled = false;
  for (;;) {
    Token t = lexer_->Peek();
    line_ = t.line;
    // Peek leaves BEGIN (or '{') in the lexer for the Next after the loop.
    if (IsBegin(t)) break;
    lexer_->Next();
    std::string w = Upper(t.text);
    if (w == "STYLE") {
      d.style = StyleList(0);
      styled = true;
    } else if (w == "EXSTYLE") {
      d.exStyle = StyleList(0);
    } else if (w == "CAPTION") {
      d.caption = Text(Expect(Token::kText, "caption"));
    } else if (w == "FONT") {
      d.fontSize = static_cast<uint16_t>(Expression());
      Accept(",");
      d.fontFace = Text(Expect(Token::kText, "font name"));
      if (Accept(",")) d.fontWeight = static_cast<uint16_t>(Expression());
      if (Accept(",")) d.italic = static_cast<uint8_t>(Expression());
      if (Accept(",")) d.charset = static_cast<uint8_t>(Expression());
    } else if (w == "MENU") {
      Token m = lexer_->Next();
      auto it = symbols_.find(m.text);
      // A numeric or #defined menu is stored as decimal text; any other name is stored
      // upper-cased.
      d.menu = m.kind == Token::kNumber ? std::to_string(m.number)
               : it != symbols_.end()   ? std::to_string(it->second)
                                        : Upper(m.text);
    } else if (w == "CLASS") {
      d.className = Text(Expect(Token::kText, "class name"));
    } else if (w == "LANGUAGE") {
      Expression();
      Accept(",");
      Expression();
    } else {
      Fail("unknown dialog statement " + t.text);
    }
  }
  // Without STYLE the dialog gets WS_POPUP | WS_BORDER | WS_SYSMENU. CAPTION and FONT add their
  // bits even on top of an explicit STYLE.
  if (!styled) d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
  if (!d.caption.empty()) d.style |= WS_CAPTION;
  if (!d.fontFace.empty()) d.style |= DS_SETFONT;
  lexer_->Next();
  for (;;) {
    Token t = lexer_->Next();
    line_ = t.line;
    if (IsEnd(t)) break;
    if (t.kind != Token::kName) Fail("expected a control, found '" + t.text + "'");
    DialogControl(t, d);
  }
  // 5 is the Win32 dialog resource type. The 4, 9, 2, 3 and 10 used below are menu, accelerator
  // table, bitmap, icon and raw data.
  r.type = 5;
  r.data = res::EncodeDialog(d);
  script.resources.push_back(std::move(r));
}

// Reads one BEGIN..END block, recursing for each POPUP after its options, so the nesting follows
// the script.
void RcParser::MenuItems(std::vector<res::MenuItemData>& items) {
  Token b = lexer_->Next();
  if (!IsBegin(b)) Fail("expected BEGIN");
  for (;;) {
    Token t = lexer_->Next();
    line_ = t.line;
    if (IsEnd(t)) return;
    res::MenuItemData it;
    if (IsWord(t, "MENUITEM")) {
      if (IsWord(lexer_->Peek(), "SEPARATOR")) {
        lexer_->Next();
        it.flags = MF_SEPARATOR;
        items.push_back(it);
        continue;
      }
      it.text = Text(Expect(Token::kText, "menu text"));
      Accept(",");
      it.id = static_cast<uint32_t>(Expression());
    } else if (IsWord(t, "POPUP")) {
      it.text = Text(Expect(Token::kText, "menu text"));
      it.flags = MF_POPUP;
    } else {
      Fail("expected MENUITEM or POPUP");
    }
    // An option follows either a comma or stands as a bare name, provided that name is not BEGIN,
    // END, MENUITEM or POPUP.
    while (Accept(",") ||
           (lexer_->Peek().kind == Token::kName && !IsBegin(lexer_->Peek()) && !IsEnd(lexer_->Peek()) &&
            !IsWord(lexer_->Peek(), "MENUITEM") && !IsWord(lexer_->Peek(), "POPUP"))) {
      std::string o = Upper(lexer_->Next().text);
      if (o == "GRAYED")
        it.flags |= MF_GRAYED;
      else if (o == "INACTIVE")
        it.flags |= MF_DISABLED;
      else if (o == "CHECKED")
        it.flags |= MF_CHECKED;
      else if (o == "MENUBREAK")
        it.flags |= MF_MENUBREAK;
      else if (o == "MENUBARBREAK")
        it.flags |= MF_MENUBARBREAK;
      else if (o == "HELP")
        it.flags |= MF_RIGHTJUSTIFY;
      else
        Fail("unknown menu option " + o);
    }
    if (it.flags & MF_POPUP) MenuItems(it.children);
    items.push_back(std::move(it));
  }
}

// MENUEX is read with the same grammar as MENU.
void RcParser::Menu(Resource r, Script& script) {
  SkipOptionalStatements();
  std::vector<res::MenuItemData> items;
  MenuItems(items);
  r.type = 4;
  r.data = res::EncodeMenu(items);
  script.resources.push_back(std::move(r));
}

void RcParser::Accelerators(Resource r, Script& script) {
  SkipOptionalStatements();
  if (!IsBegin(lexer_->Next())) Fail("expected BEGIN");
  std::vector<res::AccelData> entries;
  for (;;) {
    Token t = lexer_->Peek();
    line_ = t.line;
    if (IsEnd(t)) {
      lexer_->Next();
      break;
    }
    res::AccelData e;
    std::string keyText;
    if (t.kind == Token::kText) {
      lexer_->Next();
      keyText = t.text;
      // "^C" is a control character: 'C' - 'A' + 1 gives 3.
      if (keyText.size() == 2 && keyText[0] == '^') {
        e.key = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(keyText[1])) - 'A' + 1);
      } else if (keyText.size() == 1) {
        e.key = static_cast<unsigned char>(keyText[0]);
      } else {
        Fail("bad accelerator key \"" + keyText + "\"");
      }
    } else {
      // Otherwise the key is an expression, such as a virtual-key code.
      e.key = static_cast<uint16_t>(Expression());
    }
    Accept(",");
    e.command = static_cast<uint16_t>(Expression());
    // Options apply in order, so a later ASCII clears an earlier VIRTKEY.
    while (Accept(",")) {
      std::string o = Upper(Expect(Token::kName, "accelerator option").text);
      if (o == "VIRTKEY")
        e.flags |= FVIRTKEY;
      else if (o == "ASCII")
        e.flags &= ~FVIRTKEY;
      else if (o == "NOINVERT")
        e.flags |= FNOINVERT;
      else if (o == "SHIFT")
        e.flags |= FSHIFT;
      else if (o == "CONTROL")
        e.flags |= FCONTROL;
      else if (o == "ALT")
        e.flags |= FALT;
      else
        Fail("unknown accelerator option " + o);
    }
    // A one-character virtual key is upper-cased to match the virtual-key codes, so "a" with
    // VIRTKEY becomes 'A' (65). "^C" has two characters and is left as it is.
    if ((e.flags & FVIRTKEY) && keyText.size() == 1)
      e.key = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(keyText[0])));
    entries.push_back(e);
  }
  r.type = 9;
  r.data = res::EncodeAccelerators(entries);
  script.resources.push_back(std::move(r));
}

void RcParser::StringTable(Script& script) {
  SkipOptionalStatements();
  if (!IsBegin(lexer_->Next())) Fail("expected BEGIN");
  for (;;) {
    Token t = lexer_->Peek();
    line_ = t.line;
    if (IsEnd(t)) {
      lexer_->Next();
      return;
    }
    res::StringEntry e;
    e.id = static_cast<uint32_t>(Expression());
    Accept(",");
    e.text = Text(Expect(Token::kText, "string"));
    // script.strings is shared by every file parsed into this script, so an id used in any earlier
    // table also fails.
    for (auto& s : script.strings) {
      if (s.id == e.id) Fail("string " + std::to_string(e.id) + " defined twice");
    }
    script.strings.push_back(std::move(e));
  }
}

void RcParser::FileResource(Resource r, Script& script) {
  Token f = Expect(Token::kText, "file name");
  std::string path = f.text;
  // Paths starting with '/' are used as given; all others are relative to the script's folder.
  if (path.empty() || path[0] != '/') path = folder_ + "/" + path;
  std::string bytes = ReadFile(path);
  // A bitmap resource is the file without its 14-byte BITMAPFILEHEADER, as on Win32.
  size_t skip = (r.type == 2 && bytes.size() > 14 && bytes.compare(0, 2, "BM") == 0) ? 14 : 0;
  // A file that does not start with "BM", or has 14 bytes or fewer, is stored whole.
  r.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
  script.resources.push_back(std::move(r));
}

void RcParser::ParseFile(const std::string& path, Script& script) {
  // The script's folder becomes folder_, used for quoted includes and file resources.
  ParseText(ReadFile(path), path, FolderOf(path), script);
}

void RcParser::ParseText(const std::string& text, const std::string& name, const std::string& folder,
                         Script& script) {
  RcLexer lexer(text, name);
  // lexer_ points at this local lexer only while parsing and is cleared at the end.
  lexer_ = &lexer;
  folder_ = folder;
  for (;;) {
    Token t = lexer.Next();
    line_ = t.line;
    if (t.kind == Token::kEnd) break;
    if (t.kind == Token::kName && t.text[0] == '#') {
      Directive(t);
      continue;
    }
    if (IsWord(t, "STRINGTABLE")) {
      StringTable(script);
      continue;
    }
    // A top-level LANGUAGE takes two values, which are evaluated and dropped.
    if (IsWord(t, "LANGUAGE")) {
      Expression();
      Accept(",");
      Expression();
      continue;
    }
    Resource r;
    // Any other statement starts with a resource id. The type keyword then picks the handler,
    // which fills in the resource and appends it to script.
    ResourceId(t, r);
    Token kind = Expect(Token::kName, "resource type");
    std::string k = Upper(kind.text);
    if (k == "DIALOGEX" || k == "DIALOG") {
      Dialog(std::move(r), script);
    } else if (k == "MENU" || k == "MENUEX") {
      Menu(std::move(r), script);
    } else if (k == "ACCELERATORS") {
      Accelerators(std::move(r), script);
    } else if (k == "BITMAP") {
      r.type = 2;
      FileResource(std::move(r), script);
    } else if (k == "ICON") {
      r.type = 3;
      FileResource(std::move(r), script);
    } else if (k == "RCDATA") {
      r.type = 10;
      FileResource(std::move(r), script);
    } else {
      Fail("unknown resource type " + kind.text);
    }
  }
  lexer_ = nullptr;
}

}  // namespace rc

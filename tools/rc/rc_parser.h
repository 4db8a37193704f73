// Parses .rc scripts (UTF-8) into resources with CP932 texts. Throws
// std::runtime_error with "file:line: message" on any error.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/rc/rc_lexer.h"
#include "tools/rc/rc_script.h"

namespace rc {

class RcParser {
 public:
  RcParser();
  // Parses one script file into script (several files may share a script).
  void ParseFile(const std::string& path, Script& script);
  // Parses script text; folder is where #include and file resources are found.
  void ParseText(const std::string& text, const std::string& name, const std::string& folder, Script& script);

 private:
  [[noreturn]] void Fail(const std::string& message);
  Token Expect(Token::Kind kind, const char* what);
  bool Accept(const char* punct);
  bool IsWord(const Token& t, const char* word);
  bool IsBegin(const Token& t);
  bool IsEnd(const Token& t);
  void Directive(const Token& t);
  void IncludeHeader(const std::string& path);
  long long Primary();
  long long Checked(bool overflowed, long long value);
  long long Expression();
  uint32_t StyleList(uint32_t base);
  std::string Text(const Token& t);
  void ResourceId(const Token& t, Resource& r);
  void Dialog(Resource r, Script& script);
  void DialogControl(const Token& keyword, res::DialogTemplateData& d);
  void Menu(Resource r, Script& script);
  void MenuItems(std::vector<res::MenuItemData>& items);
  void Accelerators(Resource r, Script& script);
  void StringTable(Script& script);
  void FileResource(Resource r, Script& script);
  void SkipOptionalStatements();

  std::map<std::string, long long> symbols_;
  RcLexer* lexer_ = nullptr;
  std::string folder_;
  int line_ = 0;
  int depth_ = 0;                       // nesting of the expression being read
  std::vector<std::string> including_;  // headers being read, outermost first
};

}  // namespace rc

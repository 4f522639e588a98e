/*
 * Checks that guest addresses and the names given to them agree, in two ways. check_names compares
 * ready tables of globals and record fields for overlaps and repeated names. GuestNames works on
 * source text: read() stores each file with comments and literals blanked, declarations() splits
 * the files into tokens, collects constant definitions and evaluates them until no more get a
 * value, and problems() groups the resulting addresses and reports clashes. All files must be read
 * before declarations() or problems() is called, since a value may depend on a name from another
 * file. Both checks return text, empty when there is nothing to report.
 */
#include "testkit/names_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace testkit {

namespace {

// A null name matches nothing, not even another null, so a global with no `within` is a field of
// no record.
bool same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// One lies inside the other, as a field inside its own record.
bool field_of(const game::names::Global& field, const game::names::Global& record) {
  // The sums are 64-bit so that a range ending at the top of the address space does not wrap.
  return same(field.within, record.name) && field.address >= record.address &&
         uint64_t{field.address} + field.width <= uint64_t{record.address} + record.width;
}

} // namespace

std::string check_names(std::span<const game::names::Global> globals, std::span<const game::names::Field> fields) {
  std::string problems;
  char line[256];
  std::vector<game::names::Global> g(globals.begin(), globals.end());
  // Sorted starts let the overlap loop stop early: for 8 bytes at 0x8C100000 it looks at a start
  // of 0x8C100004 and ends at 0x8C100008.
  std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.address < b.address; });
  for (std::size_t i = 0; i < g.size(); ++i) {
    for (std::size_t k = i + 1; k < g.size() && g[k].address < uint64_t{g[i].address} + g[i].width; ++k) {
      // Asked both ways round, because a record and its first field share an address and the sort
      // may put either first.
      if (field_of(g[k], g[i]) || field_of(g[i], g[k]))
        continue;
      std::snprintf(line, sizeof line, "%s at 0x%08x (%u bytes) %s %s at 0x%08x\n", g[i].name, g[i].address, g[i].width,
                    g[i].address == g[k].address ? "is declared again as" : "overlaps", g[k].name, g[k].address);
      problems += line;
    }
    // Equal names can lie far apart, so this loop runs over all later globals. Those inside a
    // record are left out, as two records may use the same field name.
    for (std::size_t k = i + 1; k < g.size(); ++k)
      if (same(g[i].name, g[k].name) && g[i].within == nullptr && g[k].within == nullptr) {
        std::snprintf(line, sizeof line, "%s names both 0x%08x and 0x%08x\n", g[i].name, g[i].address, g[k].address);
        problems += line;
      }
  }
  std::vector<game::names::Field> f(fields.begin(), fields.end());
  // Brings the fields of a record together in offset order, so the loop below can stop where the
  // record changes.
  std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) {
    const int c = std::strcmp(a.record, b.record);
    return c != 0 ? c < 0 : a.offset < b.offset;
  });
  for (std::size_t i = 0; i < f.size(); ++i)
    for (std::size_t k = i + 1; k < f.size() && same(f[i].record, f[k].record); ++k) {
      // Fields past the overlap are still visited, because the name comparison below needs each
      // pair of the record.
      if (f[k].offset < f[i].offset + f[i].width) {
        std::snprintf(line, sizeof line, "%s +%u %s overlaps +%u %s\n", f[i].record, f[i].offset, f[i].name,
                      f[k].offset, f[k].name);
        problems += line;
      }
      if (same(f[i].name, f[k].name)) {
        std::snprintf(line, sizeof line, "%s names +%u and +%u %s\n", f[i].record, f[i].offset, f[k].offset, f[i].name);
        problems += line;
      }
    }
  return problems;
}

} // namespace testkit

namespace testkit {

namespace {

// The text with comments, string and character literals blanked and its lines
// kept.
std::string code_of(std::string_view t) {
  // Blanking overwrites characters with spaces and leaves newlines alone, so line numbers counted
  // later are those of the source.
  std::string out(t);
  for (std::size_t i = 0; i < out.size();) {
    auto blank = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to && k < out.size(); ++k)
        if (out[k] != '\n')
          out[k] = ' ';
    };
    if (out.compare(i, 2, "//") == 0) {
      // On a last line without a newline find() gives npos, which min() turns into the end of the
      // text.
      const std::size_t e = std::min(out.find('\n', i), out.size());
      blank(i, e);
      i = e;
    } else if (out.compare(i, 2, "/*") == 0) {
      // An unclosed comment runs to the end: npos becomes size - 2, and adding 2 gives the size.
      const std::size_t e = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
      blank(i, e);
      i = e;
    } else if (out[i] == '"' || out[i] == '\'') {
      // A quote between two hexadecimal digits is taken as a separator. Read as a character
      // literal it would blank the rest of the number; erased, 0x8C1D'1500 becomes the single
      // token 0x8C1D1500.
      const bool separator = out[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])) &&
                             i + 1 < out.size() && std::isxdigit(static_cast<unsigned char>(out[i + 1]));
      if (separator) { // a digit separator: 0x8C1D'1500
        out.erase(i, 1);
        continue;
      }
      const char quote = out[i];
      std::size_t e = i + 1;
      // A backslash takes the next character with it, so an escaped quote does not close the
      // literal. A newline ends one that is not closed.
      while (e < out.size() && out[e] != quote && out[e] != '\n')
        e += out[e] == '\\' ? 2 : 1;
      // The quotes themselves stay, so a constant with a text value still has tokens, on which
      // Evaluator fails.
      blank(i + 1, e);
      i = e + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Takes the evaluator's 64-bit result before it is narrowed, so a value such as 0x18C000000 is not
// mistaken for an address.
bool guest(int64_t a) { return a >= 0x8C000000 && a <= 0x8CFFFFFF; }

struct Token {
  std::string text;
  unsigned line;
};

std::vector<Token> tokens_of(const std::string& code) {
  static const char* const kPairs[] = {"::", "<<", ">>", "==", "!=", "<=", ">=", "&&", "||", "+=",
                                       "-=", "*=", "/=", "%=", "&=", "|=", "^=", "->", "++", "--"};
  std::vector<Token> out;
  unsigned line = 1;
  for (std::size_t i = 0; i < code.size();) {
    const unsigned char c = static_cast<unsigned char>(code[i]);
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_' || (c == '.' && i + 1 < code.size() && std::isdigit(code[i + 1]))) {
      std::size_t e = i;
      while (e < code.size() && (std::isalnum(static_cast<unsigned char>(code[e])) || code[e] == '_' ||
                                 (std::isdigit(c) && code[e] == '.')))
        ++e;
      out.push_back({code.substr(i, e - i), line});
      i = e;
    } else {
      // Pairs stay whole because declarator() takes a lone `=` for an assignment; split, `==` or
      // `<=` would look like one.
      std::size_t n = 1;
      for (const char* p : kPairs)
        if (code.compare(i, 2, p) == 0)
          n = 2;
      out.push_back({code.substr(i, n), line});
      i += n;
    }
  }
  return out;
}

bool word(const std::string& t) {
  return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

// A name the way constants are written: kName or NAME.
bool constant_name(const std::string& t) {
  // `kHeap` passes, `key` does not. The answer decides whether lookup may search beyond the name's
  // own file.
  if (t.size() > 1 && t[0] == 'k' && std::isupper(static_cast<unsigned char>(t[1])))
    return true;
  // A one- or two-letter capital is a function's local (B, P, S).
  return t.size() > 2 &&
         std::all_of(t.begin(), t.end(),
                     [](char c) {
                       return std::isupper(static_cast<unsigned char>(c)) ||
                              std::isdigit(static_cast<unsigned char>(c)) || c == '_';
                     }) &&
         std::isupper(static_cast<unsigned char>(t[0]));
}

// Serves two uses: declarator() refuses these words as a constant's name, and Evaluator::type_at()
// takes a run of them as the type of a cast.
bool integer_type(const std::string& t) {
  static const std::set<std::string> kTypes = {"uint8_t", "uint16_t", "uint32_t", "uint64_t",  "int8_t", "int16_t",
                                               "int32_t", "int64_t",  "int",      "unsigned",  "long",   "short",
                                               "size_t",  "char",     "intptr_t", "uintptr_t", "signed", "auto"};
  return kTypes.contains(t);
}

// The words that open a body or a block after them: `) const {`, `else {`.
bool block_keyword(const std::string& t) {
  static const std::set<std::string> kWords = {"const", "noexcept", "override", "final", "else", "do",
                                               "try",   "mutable",  "volatile", "struct", "class", "union"};
  return kWords.contains(t);
}

// The size in bytes of a built-in type of a `sizeof`: 0 when it is none.
unsigned builtin_size(const std::string& t) {
  static const std::map<std::string, unsigned> kSizes = {
      {"uint8_t", 1},  {"int8_t", 1},  {"char", 1},   {"uint16_t", 2}, {"int16_t", 2}, {"short", 2},
      {"uint32_t", 4}, {"int32_t", 4}, {"int", 4},    {"unsigned", 4}, {"float", 4},   {"uint64_t", 8},
      {"int64_t", 8},  {"double", 8},  {"size_t", 8}, {"bool", 1}};
  const auto it = kSizes.find(t);
  // The 0 for an unknown type makes unary() fail, so a constant built on the sizeof of a record
  // gets no value.
  return it == kSizes.end() ? 0 : it->second;
}

// A named constant: its value's tokens, or an array's elements.
struct Definition {
  std::string file;
  unsigned line;
  std::string name;
  std::vector<Token> value;
  std::vector<std::vector<Token>> elements; // an array's
  // An array holds `elements` and no `value`. It is not evaluated itself; declarations() makes a
  // separate definition of each element.
  bool array = false;
  // While this and `failed` are both false the definition is still waiting for another name.
  // `result` means something only once this is true.
  bool resolved = false;
  bool failed = false;
  int64_t result = 0;
  bool named_only = false; // the value is one other name
  bool uses_names = false;
};

// Splits tokens [from, to) at the commas outside brackets.
std::vector<std::pair<std::size_t, std::size_t>> pieces(const std::vector<Token>& t, std::size_t from, std::size_t to) {
  // The pairs are half-open token ranges. In `f(1, 2), 3` the inner comma is at depth 1, so two
  // pieces come out. The last piece is added even when empty, as after a trailing comma, so
  // callers must cope with an empty range.
  std::vector<std::pair<std::size_t, std::size_t>> out;
  int depth = 0;
  std::size_t start = from;
  for (std::size_t i = from; i < to; ++i) {
    const std::string& s = t[i].text;
    if (s == "(" || s == "[" || s == "{")
      ++depth;
    else if (s == ")" || s == "]" || s == "}")
      --depth;
    else if (s == "," && depth == 0) {
      out.push_back({start, i});
      start = i + 1;
    }
  }
  out.push_back({start, to});
  return out;
}

// `name = value`, `name{value}`, `name[] = {elements}` or `name[]{elements}`
// in tokens [from, to).
void declarator(const std::string& file, const std::vector<Token>& t, std::size_t from, std::size_t to,
                std::vector<Definition>& out) {
  // Looks for the first `=` or value brace outside brackets and takes the name from just before
  // it; a piece with neither adds nothing.
  int depth = 0;
  for (std::size_t i = from; i < to; ++i) {
    const std::string& s = t[i].text;
    // Braces in place of `=` hold the value, or the array's elements.
    const bool braced = s == "{" && depth <= 0 && i > from && (word(t[i - 1].text) || t[i - 1].text == "]");
    if (!braced && (s == "(" || s == "[" || s == "{" || s == "<")) {
      ++depth;
    } else if (s == ")" || s == "]" || s == "}" || s == ">") {
      --depth;
    } else if (braced || (s == "=" && depth <= 0 && i > from)) {
      // For `kCorners[8] = ...` this starts at `]`, walks back to `[` and then one more token to
      // reach the name.
      std::size_t n = i - 1;
      bool array = false;
      if (t[n].text == "]") { // name[] or name[N]
        while (n > from && t[n].text != "[")
          --n;
        if (n == from)
          return;
        --n;
        array = true;
      }
      // Here the word before the brace or `=` is a type, as in `uint32_t{5}`, so there is no name
      // to record.
      if (!word(t[n].text) || integer_type(t[n].text))
        return;
      Definition d{file, t[n].line, t[n].text, {}, {}, array};
      if (array || braced) {
        // An array needs a braced list, so one set from a string literal is left out.
        const std::size_t open = braced ? i : i + 1;
        if (open >= to || t[open].text != "{")
          return;
        std::size_t close = to;
        // `close` ends one past the last `}`. For `kA[] = {1, 2}` the pieces between open + 1 and
        // close - 1 are `1` and `2`.
        while (close > open && t[close - 1].text != "}")
          --close;
        if (close < open + 2) // no closing brace
          return;
        if (array)
          for (const auto& [a, b] : pieces(t, open + 1, close - 1))
            d.elements.emplace_back(t.begin() + static_cast<std::ptrdiff_t>(a),
                                    t.begin() + static_cast<std::ptrdiff_t>(b));
        else
          d.value.assign(t.begin() + static_cast<std::ptrdiff_t>(open + 1),
                         t.begin() + static_cast<std::ptrdiff_t>(close - 1));
      } else {
        d.value.assign(t.begin() + static_cast<std::ptrdiff_t>(i + 1), t.begin() + static_cast<std::ptrdiff_t>(to));
      }
      if (d.value.empty() && d.elements.empty())
        return;
      out.push_back(std::move(d));
      return;
    }
  }
}

// The named constants of one file's code: constexpr and const declarations,
// enumerators and #defines.
std::vector<Definition> definitions_of(const std::string& file, const std::string& code) {
  const std::vector<Token> t = tokens_of(code);
  std::vector<Definition> out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const std::string& s = t[i].text;
    if (s == "#") {
      std::size_t e = i + 1;
      // A directive is the run of tokens on one source line, which is why the tokens carry their
      // line numbers.
      while (e < t.size() && t[e].line == t[i].line)
        ++e;
      // #define NAME value, but not a macro with arguments.
      if (i + 3 < e && t[i + 1].text == "define" && word(t[i + 2].text) && t[i + 3].text != "(") {
        Definition d{file,
                     t[i].line,
                     t[i + 2].text,
                     {t.begin() + static_cast<std::ptrdiff_t>(i + 3), t.begin() + static_cast<std::ptrdiff_t>(e)},
                     {}};
        out.push_back(std::move(d));
      }
      // The loop's own step then lands on the first token of the next line.
      i = e - 1;
    } else if (s == "enum") {
      std::size_t open = i + 1;
      // A forward declaration such as `enum A : int;` reaches the `;` first and has no list to
      // read.
      while (open < t.size() && t[open].text != "{" && t[open].text != ";")
        ++open;
      if (open >= t.size() || t[open].text != "{")
        continue;
      std::size_t close = open + 1;
      while (close < t.size() && t[close].text != "}")
        ++close;
      // An enumerator without a value counts on from the last one that had one. In `A = 4, B, C`
      // the others become `A + 1` and `A + 2`; with no value given so far, `steps` alone yields 0,
      // 1, 2.
      std::vector<Token> previous;
      int steps = 0;
      for (const auto& [a, b] : pieces(t, open + 1, close)) {
        if (a == b || !word(t[a].text))
          continue;
        Definition d{file, t[a].line, t[a].text, {}, {}};
        if (a + 1 < b && t[a + 1].text == "=") {
          d.value.assign(t.begin() + static_cast<std::ptrdiff_t>(a + 2), t.begin() + static_cast<std::ptrdiff_t>(b));
          previous = {{d.name, d.line}};
          steps = 0;
        } else if (!previous.empty()) {
          d.value = previous;
          d.value.push_back({"+", d.line});
          d.value.push_back({std::to_string(++steps), d.line});
        } else {
          d.value = {{std::to_string(steps++), d.line}};
        }
        if (!d.value.empty())
          out.push_back(std::move(d));
      }
      i = close;
    } else if (s == "constexpr" || s == "const") {
      // Up to the statement's `;`, a `{` that opens a body, or the `)` that
      // closes a condition or a parameter list.
      std::size_t e = i + 1;
      int depth = 0;
      // True from an `=` to the next comma outside brackets. While it holds, a `{` belongs to the
      // value; otherwise it may open a function body, as after `f() const`.
      bool assigned = false;
      for (; e < t.size(); ++e) {
        const std::string& x = t[e].text;
        if (x == ";" && depth == 0)
          break;
        if (x == "=" && depth == 0)
          assigned = true;
        if (x == "," && depth == 0)
          assigned = false;
        // A `{` after a name is its value in braces (`kA{kB + 8}`), not a
        // body, unless the name is a struct's, a class's or a namespace's.
        if (x == "{" && depth == 0 && !assigned &&
            !(t[e - 1].text == "]" ||
              (word(t[e - 1].text) && !block_keyword(t[e - 1].text) &&
               (e < i + 2 || (t[e - 2].text != "struct" && t[e - 2].text != "class" && t[e - 2].text != "union" &&
                              t[e - 2].text != "enum" && t[e - 2].text != "namespace")))))
          break;
        if (x == "(" || x == "[" || x == "{")
          ++depth;
        else if (x == ")" || x == "]" || x == "}") {
          // A closer with no opener here belongs to the surrounding list: in `f(const int a, int
          // b)` the scan ends at that `)`.
          if (--depth < 0)
            break;
        }
      }
      // In a parameter list or a condition only the first piece is const.
      const bool closed = e < t.size() && t[e].text == ")";
      for (const auto& [a, b] : pieces(t, i + 1, e)) {
        declarator(file, t, a, b, out);
        if (closed)
          break;
      }
      // Resumes at the token that ended the scan, so a second `const` in the same declaration does
      // not record the name twice, while constants inside a body that stopped the scan are still
      // found.
      i = e;
    }
  }
  return out;
}

// Evaluates a constant expression of numbers and names; `name` looks a name up
// (false while it has no value yet or none at all).
class Evaluator {
public:
  using Lookup = std::function<bool(const std::string& name, bool element, int64_t index, int64_t& value)>;
  // The tokens are held by reference, so they must outlive the evaluator; declarations() passes
  // the value stored in the definition.
  Evaluator(const std::vector<Token>& t, Lookup lookup) : t_(t), lookup_(std::move(lookup)) {}
  bool run(int64_t& value) {
    value = expression(0);
    // Leftover tokens mean the value was not a plain expression. fail() also moves to the end, so
    // `ok_` has to be tested as well.
    return ok_ && at_ == t_.size();
  }
  bool used_names() const { return names_ > 0; }

private:
  // Past the end this gives an empty text, which equals no token, so the parser can look ahead
  // without checking bounds.
  const std::string& peek(std::size_t ahead = 0) const {
    static const std::string kNone;
    return at_ + ahead < t_.size() ? t_[at_ + ahead].text : kNone;
  }
  bool take(const std::string& s) {
    if (peek() != s)
      return false;
    ++at_;
    return true;
  }
  // Moving to the end makes the pending loops and recursive calls stop, and the 0 lets callers
  // return the failure directly as a value.
  int64_t fail() {
    ok_ = false;
    at_ = t_.size();
    return 0;
  }
  // Arithmetic wraps, as it does on the unsigned words these name.
  static int64_t wrap(uint64_t v) { return static_cast<int64_t>(v); }
  // A higher number binds tighter. The 0 for other tokens, such as `)` or `]`, is what ends an
  // expression.
  static int precedence(const std::string& op) {
    if (op == "|")
      return 1;
    if (op == "^")
      return 2;
    if (op == "&")
      return 3;
    if (op == "<<" || op == ">>")
      return 4;
    if (op == "+" || op == "-")
      return 5;
    if (op == "*" || op == "/" || op == "%")
      return 6;
    return 0;
  }
  // Precedence climbing: the right side takes only operators that bind tighter than `least`. In `2
  // + 3 * 4 - 1` the call for `+` returns 12 at the `-`, so left is 14 and then 13. Stopping on
  // equal precedence groups to the left: `8 - 3 - 2` is 3.
  int64_t expression(int least) {
    int64_t left = unary();
    while (ok_) {
      const std::string op = peek();
      const int p = precedence(op);
      if (p == 0 || p <= least)
        break;
      ++at_;
      const int64_t right = expression(p);
      if (!ok_)
        break;
      // Shift counts outside 0 to 62, a zero divisor, and INT64_MIN divided by -1 become failures,
      // because C++ leaves most of these undefined.
      if (op == "|")
        left |= right;
      else if (op == "^")
        left ^= right;
      else if (op == "&")
        left &= right;
      else if (op == "<<")
        left = right >= 0 && right < 63 ? static_cast<int64_t>(static_cast<uint64_t>(left) << right) : fail();
      else if (op == ">>")
        left = right >= 0 && right < 63 ? left >> right : fail();
      else if (op == "+")
        left = wrap(static_cast<uint64_t>(left) + static_cast<uint64_t>(right));
      else if (op == "-")
        left = wrap(static_cast<uint64_t>(left) - static_cast<uint64_t>(right));
      else if (op == "*")
        left = wrap(static_cast<uint64_t>(left) * static_cast<uint64_t>(right));
      else if (right == 0 || (right == -1 && left == INT64_MIN))
        left = fail();
      else if (op == "/")
        left = left / right;
      else
        left = left % right;
    }
    return left;
  }
  // The integer type of a cast: std::uint32_t, unsigned int.
  bool type_at(std::size_t& n) const {
    // Only looks ahead; the caller moves `at_` once it knows a cast follows. `std::uint32_t` sets
    // n to 3 and `unsigned int` to 2.
    std::size_t k = at_;
    if (k + 1 < t_.size() && t_[k].text == "std" && t_[k + 1].text == "::")
      k += 2;
    if (k >= t_.size() || !integer_type(t_[k].text))
      return false;
    while (k < t_.size() && integer_type(t_[k].text))
      ++k;
    n = k - at_;
    return true;
  }
  int64_t unary() {
    // The operand is read by unary() itself, so the sign binds tighter than any binary operator:
    // `-2 + 3` is 1.
    if (take("-"))
      return wrap(0 - static_cast<uint64_t>(unary()));
    if (take("+"))
      return unary();
    if (take("~"))
      return ~unary();
    if (take("(")) {
      std::size_t n = 0;
      // Both tests are needed: `(uint32_t(4) + 1)` also begins with a type, but no `)` follows it,
      // so it is read as a parenthesis.
      if (type_at(n) && peek(n) == ")") { // (uint32_t)x
        at_ += n + 1;
        return unary();
      }
      const int64_t v = expression(0);
      return take(")") ? v : fail();
    }
    if (peek() == "static_cast" || peek() == "reinterpret_cast") {
      ++at_;
      if (!take("<"))
        return fail();
      // The target type is skipped unread; the operand's value passes on unchanged.
      while (at_ < t_.size() && peek() != ">")
        ++at_;
      if (!take(">") || !take("("))
        return fail();
      const int64_t v = expression(0);
      return take(")") ? v : fail();
    }
    if (take("sizeof")) { // sizeof(uint32_t), sizeof(std::uint16_t)
      if (!take("("))
        return fail();
      if (take("std") && !take("::"))
        return fail();
      const unsigned size = builtin_size(peek());
      ++at_;
      return size != 0 && take(")") ? size : fail();
    }
    std::size_t n = 0;
    // The closing bracket has to match the opening one, so the kind is noted before stepping over
    // it.
    if (type_at(n) && (peek(n) == "(" || peek(n) == "{")) { // uint32_t(x), uint32_t{x}
      at_ += n;
      const std::string close = peek() == "(" ? ")" : "}";
      ++at_;
      const int64_t v = expression(0);
      return take(close) ? v : fail();
    }
    // Refers to the token's own text, so it stays valid when `at_` moves on.
    const std::string& s = peek();
    if (s.empty())
      return fail();
    if (std::isdigit(static_cast<unsigned char>(s[0]))) {
      ++at_;
      return number(s);
    }
    if (!word(s))
      return fail();
    // A name, perhaps qualified; the last part is the one looked up.
    std::string name = s;
    ++at_;
    // Qualifiers are dropped: `game::core::kBanks` is looked up as `kBanks`, and files, not
    // namespaces, decide between equal names.
    while (peek() == "::" && word(peek(1))) {
      name = peek(1);
      at_ += 2;
    }
    ++names_;
    // The -1 marks a plain name. For `kCorners[2]` the callback gets index 2 and looks for an
    // entry spelled `kCorners[2]`.
    int64_t index = -1;
    if (take("[")) {
      index = expression(0);
      if (!ok_ || !take("]"))
        return fail();
    }
    int64_t value = 0;
    if (!lookup_(name, index >= 0, index, value))
      return fail();
    return value;
  }
  int64_t number(const std::string& s) {
    std::size_t end = 0;
    uint64_t v = 0;
    try {
      // Base 0 reads 0x as hexadecimal and a leading 0 as octal. A number too large throws and
      // becomes a failure.
      v = std::stoull(s, &end, 0);
    } catch (...) {
      return fail();
    }
    // Only integer suffixes may follow, so `0x10u` is 16 while `1.5f` stops at the dot and fails.
    for (std::size_t k = end; k < s.size(); ++k)
      if (s[k] != 'u' && s[k] != 'U' && s[k] != 'l' && s[k] != 'L')
        return fail();
    return static_cast<int64_t>(v);
  }

  const std::vector<Token>& t_;
  Lookup lookup_;
  std::size_t at_ = 0;
  bool ok_ = true;
  int names_ = 0;
};

} // namespace

// Paths are matched as given to read(), so they must be relative to the source root for the
// prefixes to match.
bool fixture_file(std::string_view file) {
  return file.find("/tests/") != std::string_view::npos || file.starts_with("tests/") || file.starts_with("testkit/") ||
         file.starts_with("bench/") || file.starts_with("fuzz/");
}

void GuestNames::read(const std::string& file, std::string_view text) {
  // Reading a file again replaces its earlier text and includes.
  texts_[file] = code_of(text);
  std::vector<std::string>& inc = includes_[file];
  inc.clear();
  // Searches the text as given, because code_of() has blanked the quoted paths. The paths are kept
  // as written and must equal the names files are read under to be followed.
  for (std::size_t at = text.find("#include \""); at != std::string_view::npos; at = text.find("#include \"", at + 1)) {
    const std::size_t from = at + 10, to = text.find('"', from);
    if (to != std::string_view::npos)
      inc.emplace_back(text.substr(from, to - from));
  }
}

std::vector<Declaration> GuestNames::declarations() const {
  // Collects definitions from all files first, as a value may come from any of them, then
  // evaluates in passes and keeps the results that are guest addresses.
  std::vector<Definition> all;
  for (const auto& [file, code] : texts_) {
    std::vector<Definition> d = definitions_of(file, code);
    std::move(d.begin(), d.end(), std::back_inserter(all));
  }
  // Holds indices, not pointers, because `all` grows when the array elements are added.
  std::map<std::string, std::vector<std::size_t>> by_name;
  for (std::size_t i = 0; i < all.size(); ++i)
    by_name[all[i].name].push_back(i);
  // The files each file includes, near or far.
  std::map<std::string, std::set<std::string>> reach;
  // Worked out once per file and kept. A file is queued only when first inserted in `seen`, so
  // headers that include each other do not loop. The returned reference survives later additions,
  // as map entries do not move.
  auto reached = [&](const std::string& file) -> const std::set<std::string>& {
    auto found = reach.find(file);
    if (found != reach.end())
      return found->second;
    std::set<std::string>& seen = reach[file];
    std::vector<std::string> todo = {file};
    while (!todo.empty()) {
      const std::string f = todo.back();
      todo.pop_back();
      const auto inc = includes_.find(f);
      if (inc == includes_.end())
        continue;
      for (const std::string& g : inc->second)
        if (seen.insert(g).second)
          todo.push_back(g);
    }
    return seen;
  };
  // Array elements are names of their own: name[i].
  const std::size_t first_element = all.size();
  // Bounded by the count taken before the loop, since the loop appends to the same vector.
  // Elements therefore lie behind all the ordinary definitions, which lets the final loop leave
  // them out.
  for (std::size_t i = 0; i < first_element; ++i)
    if (all[i].array)
      for (std::size_t k = 0; k < all[i].elements.size(); ++k) {
        Definition e{all[i].file, all[i].line, all[i].name + "[" + std::to_string(k) + "]", all[i].elements[k], {}};
        all.push_back(std::move(e));
      }
  for (std::size_t i = first_element; i < all.size(); ++i)
    by_name[all[i].name].push_back(i);
  // A name's value as `file` sees it: its own definition, one in what it
  // includes, else the one value the tree gives it. Lower-case names are a
  // function's locals: only its own file's one definition counts. 1: found,
  // 0: not yet known, -1: never.
  auto lookup = [&](const Definition& self, const std::string& name, int64_t& value) {
    const std::string& file = self.file;
    const auto found = by_name.find(name);
    if (found == by_name.end())
      return -1;
    const bool constant = constant_name(name);
    std::vector<const Definition*> here, near, far;
    for (std::size_t i : found->second) {
      const Definition& d = all[i];
      // Skipping itself lets `kBanks = game::core::kBanks` find the owner's definition. A failed
      // one is ignored, so it does not block others of the same name.
      if (d.array || d.failed || &d == &self)
        continue;
      if (d.file == file)
        here.push_back(&d);
      else if (constant && reached(file).contains(d.file))
        near.push_back(&d);
      else if (constant)
        far.push_back(&d);
    }
    if (!constant && here.size() != 1)
      return -1;
    // The closest group with a candidate decides alone; a value in the same file hides one from an
    // included header.
    for (const auto* group : {&here, &near, &far}) {
      if (group->empty())
        continue;
      std::set<int64_t> values;
      // One candidate still without a value makes the caller wait, even if others are known,
      // because it could turn out different.
      for (const Definition* d : *group) {
        if (!d->resolved)
          return 0;
        values.insert(d->result);
      }
      // Candidates that disagree leave the name ambiguous, so whatever uses it gets no value.
      if (values.size() != 1)
        return -1;
      value = *values.begin();
      return 1;
    }
    return -1;
  };
  // A pass resolves what depends on names already known: with `kC = kB + 4` listed before `kB = kA
  // + 8`, kB gets its value first and kC a pass later. Definitions that refer to each other in a
  // circle stay waiting, and the loop ends once a pass changes nothing.
  for (int pass = 0; pass < 64; ++pass) {
    bool progress = false;
    for (Definition& d : all) {
      if (d.resolved || d.failed || d.array)
        continue;
      // Separates a name that has no value yet, to be tried again, from an expression that cannot
      // be evaluated, which is marked failed.
      bool waiting = false;
      Evaluator e(d.value, [&](const std::string& name, bool element, int64_t index, int64_t& value) {
        const int r = lookup(d, element ? name + "[" + std::to_string(index) + "]" : name, value);
        waiting = waiting || r == 0;
        return r == 1;
      });
      int64_t v = 0;
      if (e.run(v)) {
        d.resolved = true;
        d.result = v;
        d.uses_names = e.used_names();
        // `game::core::kBanks` is all words and `::`, so it is a mere alias; `kBanks + 4` is not.
        d.named_only = d.uses_names && (std::all_of(d.value.begin(), d.value.end(),
                                                    [](const Token& t) { return word(t.text) || t.text == "::"; }));
        progress = true;
      } else if (!waiting) {
        d.failed = true;
        progress = true;
      }
    }
    if (!progress)
      break;
  }
  std::vector<Declaration> out;
  for (std::size_t i = 0; i < first_element; ++i) {
    const Definition& d = all[i];
    if (!d.resolved || !guest(d.result))
      continue;
    // A local set from the owner's name is a use of that name, not a name.
    if (!constant_name(d.name) && d.uses_names)
      continue;
    // The range test above makes the narrowing lossless. An alias is passed as not literal, so
    // problems() does not count it as a second declaration.
    out.push_back({d.file, d.line, d.name, static_cast<uint32_t>(d.result), !d.named_only});
  }
  return out;
}

std::string GuestNames::problems(std::span<const LowerLayer> lower, std::span<const ScratchBlock> scratch) const {
  auto listed = [&](const std::string& file) {
    return std::any_of(lower.begin(), lower.end(), [&](const LowerLayer& l) { return file == l.file; });
  };
  auto block_of = [&](uint32_t address) -> const ScratchBlock* {
    // Subtracting after the first test avoids forming first + size, which could wrap for a block
    // at the top of the address space.
    for (const ScratchBlock& b : scratch)
      if (address >= b.first && address - b.first < b.size)
        return &b;
    return nullptr;
  };
  // An ordered map, so the report comes out by ascending address.
  std::map<uint32_t, std::vector<Declaration>> by_address;
  for (const Declaration& d : declarations())
    by_address[d.address].push_back(d);
  std::set<std::string> lower_used;
  std::set<const ScratchBlock*> blocks_used;
  std::string problems;
  char hex[16];
  auto place = [](const Declaration& d) { return d.name + " (" + d.file + ":" + std::to_string(d.line) + ")"; };
  for (auto& [address, all] : by_address) {
    // Ordering by file and line keeps the wording of a report the same whatever order the
    // definitions were found in.
    std::sort(all.begin(), all.end(), [](const Declaration& a, const Declaration& b) {
      return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    std::snprintf(hex, sizeof hex, "0x%08X", address);
    // Fixtures may give a scratch word several names, so the checks further down are skipped here.
    // Only a declaration outside the fixture files is a problem.
    if (const ScratchBlock* b = block_of(address)) {
      std::string program;
      for (const Declaration& d : all)
        if (!fixture_file(d.file))
          program += " " + place(d);
        else
          blocks_used.insert(b);
      if (!program.empty())
        problems += std::string(hex) + " lies in a fixtures' scratch block but the program names it:" + program + "\n";
      continue;
    }
    // A word declared once cannot clash. It also does not mark its file in `lower_used`, so a
    // listed layer counts as needed only when it shares a word with another declaration.
    if (all.size() < 2)
      continue;
    std::set<std::string> names;
    for (const Declaration& d : all)
      names.insert(d.name);
    if (names.size() > 1) {
      problems += std::string(hex) + " has " + std::to_string(names.size()) + " names:";
      for (const Declaration& d : all)
        problems += " " + place(d);
      problems += "\n";
    }
    // Files listed as lower layers may repeat a word, and aliases do not count. Among the rest one
    // literal declaration is allowed: two headers that both spell out the same address for kBanks
    // are reported, even though the name agrees.
    std::vector<const Declaration*> unlisted;
    for (const Declaration& d : all)
      if (listed(d.file))
        lower_used.insert(d.file);
      else if (d.literal)
        unlisted.push_back(&d);
    if (unlisted.size() > 1) {
      problems += std::string(hex) + " is declared again:";
      for (const Declaration* d : unlisted)
        problems += " " + place(*d);
      problems += "; one declares it, the others include it\n";
    }
  }
  // A fixture's lower layer (machine code built from C) gives the owner's
  // name the owner's address.
  std::map<std::string, std::set<uint32_t>> owners;
  // Built only after the loop above, from the files not listed as lower layers. A name may have
  // several addresses here, and a fixture's layer passes if it matches one of them.
  for (const auto& [address, all] : by_address)
    for (const Declaration& d : all)
      if (!listed(d.file))
        owners[d.name].insert(address);
  for (const auto& [address, all] : by_address)
    for (const Declaration& d : all) {
      const auto owner = owners.find(d.name);
      if (listed(d.file) && fixture_file(d.file) && owner != owners.end() && !owner->second.contains(address)) {
        std::snprintf(hex, sizeof hex, "0x%08X", address);
        problems += place(d) + " is at " + hex + " but its owner's name is elsewhere\n";
      }
    }
  // Keeps the lists from going stale: an entry that no longer excuses anything is reported itself,
  // and the scratch blocks get the same treatment below.
  for (const LowerLayer& l : lower)
    if (!lower_used.contains(l.file))
      problems += std::string(l.file) + " is listed as a lower layer but declares no word another place declares\n";
  for (const ScratchBlock& b : scratch)
    if (!blocks_used.contains(&b)) {
      std::snprintf(hex, sizeof hex, "0x%08X", b.first);
      problems += std::string("the scratch block at ") + hex + " holds no fixture's word\n";
    }
  return problems;
}

} // namespace testkit

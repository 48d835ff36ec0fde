// cp932lit IN OUT: copies a C++ source file, rewriting every non-ASCII
// character inside a narrow string or character literal as the octal escapes
// of its CP932 bytes.
//
// The program's sources are UTF-8 and are meant to be compiled with
// -fexec-charset=CP932, which clang does not offer. The rewritten copy holds
// the same literal bytes in plain ASCII, so clang builds it without any
// charset option. The conversion goes through iconv's "CP932", the same
// table the compiler's charset option uses.
//
// Octal escapes are used because they stop after three digits: a hex escape
// would swallow a following hex digit of the literal. Comments, code and
// u8/u/U/L literals are copied as they are; a raw literal with non-ASCII
// text cannot hold escapes and is refused.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

bool identchar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool nonascii(char c) { return static_cast<unsigned char>(c) >= 0x80; }

class Cp932 {
public:
    Cp932() : cd_(iconv_open("CP932", "UTF-8")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
    }
    ~Cp932() { iconv_close(cd_); }
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    std::string convert(const std::string& utf8) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(utf8.size() * 2 + 4, '\0');
        char* in = const_cast<char*>(utf8.data());
        std::size_t inleft = utf8.size();
        char* o = out.data();
        std::size_t outleft = out.size();
        if (iconv(cd_, &in, &inleft, &o, &outleft) == static_cast<std::size_t>(-1))
            throw std::runtime_error("no CP932 code for \"" + utf8 + "\"");
        out.resize(out.size() - outleft);
        return out;
    }

private:
    iconv_t cd_;
};

class Rewriter {
public:
    explicit Rewriter(const std::string& src) : s_(src) {}

    std::string run() {
        while (i_ < s_.size()) step();
        return out_;
    }

private:
    void step() {
        char c = s_[i_];
        if (c == '/' && peek(1) == '/') return copyuntil("\n");
        if (c == '/' && peek(1) == '*') return copyuntil("*/", 2);
        if (c == '"' || c == '\'') return literal(c, true);
        if (identchar(c)) return word();
        out_ += c;
        ++i_;
    }

    char peek(std::size_t k) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }

    void copyuntil(const std::string& end, std::size_t skip = 0) {
        std::size_t e = s_.find(end, i_ + skip);
        e = e == std::string::npos ? s_.size() : e + end.size();
        out_.append(s_, i_, e - i_);
        i_ = e;
    }

    // An identifier or a number, with the literal it prefixes. A quote
    // inside a number is a digit separator, not a literal.
    void word() {
        std::size_t start = i_;
        bool number = s_[i_] >= '0' && s_[i_] <= '9';
        while (i_ < s_.size() && (identchar(s_[i_]) || (number && s_[i_] == '\'' && identchar(peek(1))))) ++i_;
        std::string w = s_.substr(start, i_ - start);
        out_ += w;
        if (number || i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return;
        bool raw = !w.empty() && w.back() == 'R';
        std::string prefix = raw ? w.substr(0, w.size() - 1) : w;
        bool narrow = prefix.empty();
        bool known = narrow || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
        if (!known) return;  // an identifier followed by a literal: the literal is read next
        if (raw && s_[i_] == '"') return rawliteral();
        literal(s_[i_], narrow);
    }

    void literal(char quote, bool narrow) {
        out_ += quote;
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != '\n') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                out_.append(s_, i_, 2);
                i_ += 2;
            } else if (narrow && nonascii(s_[i_])) {
                std::size_t start = i_;
                while (i_ < s_.size() && nonascii(s_[i_])) ++i_;
                for (unsigned char b : cp932_.convert(s_.substr(start, i_ - start))) {
                    char esc[5];
                    std::snprintf(esc, sizeof esc, "\\%03o", b);
                    out_ += esc;
                }
            } else {
                out_ += s_[i_++];
            }
        }
        if (i_ < s_.size() && s_[i_] == quote) out_ += s_[i_++];
    }

    void rawliteral() {
        std::size_t open = s_.find('(', i_);
        if (open == std::string::npos) throw std::runtime_error("unterminated raw literal");
        std::string close = ")" + s_.substr(i_ + 1, open - i_ - 1) + "\"";
        std::size_t end = s_.find(close, open);
        end = end == std::string::npos ? s_.size() : end + close.size();
        for (std::size_t k = i_; k < end; ++k)
            if (nonascii(s_[k])) throw std::runtime_error("raw literal with non-ASCII text");
        out_.append(s_, i_, end - i_);
        i_ = end;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    std::string out_;
    Cp932 cp932_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cp932lit IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cp932lit: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string src = buf.str();
    try {
        std::string out = Rewriter(src).run();
        std::ofstream o(argv[2], std::ios::binary | std::ios::trunc);
        o << out;
        if (!o.flush()) {
            std::cerr << "cp932lit: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "cp932lit: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

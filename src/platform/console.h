// The console: everything the program prints, and the keys and lines it reads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::platform {

class Console {
public:
    virtual ~Console() = default;
    virtual void write(std::string_view bytes) = 0;
    // One key without echo; -1 at the end of input.
    virtual int getkey() = 0;
    // One typed line without its LF (and a CR before it); nothing at the end
    // of input.
    virtual std::optional<std::string> getline() = 0;
    virtual void flush() = 0;

    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

class Cp932ToUtf8;

// The process's standard input and output. Output is flushed before any key
// or line is read, and when the console goes away.
//
// The bytes are Shift-JIS. Only a console that shows UTF-8 (a terminal in a
// UTF-8 locale, or TAVRO_CONSOLE=utf-8) gets the output converted to UTF-8
// and typed lines converted back; single keys are taken as they come.
class StdConsole : public Console {
public:
    StdConsole();
    ~StdConsole() override;
    StdConsole(const StdConsole&) = delete;
    StdConsole& operator=(const StdConsole&) = delete;

    void write(std::string_view bytes) override;
    int getkey() override;
    std::optional<std::string> getline() override;
    void flush() override;

private:
    std::unique_ptr<Cp932ToUtf8> utf8_;
};

// An in-memory console for running the program's logic in tests.
class BufferConsole : public Console {
public:
    explicit BufferConsole(std::string input = {}) : input_(std::move(input)) {}
    void write(std::string_view bytes) override { output_.append(bytes); }
    int getkey() override;
    std::optional<std::string> getline() override;
    void flush() override {}
    const std::string& output() const { return output_; }

private:
    std::string input_;
    std::size_t pos_ = 0;
    std::string output_;
};

}  // namespace tavro::platform

// isdninfo-writer: plays the part of the ISDN status device "/dev/isdninfo"
// for tests and the demo.
//
//   isdninfo-writer [-o OUTPUT] [--drain-timeout SECONDS] [--time-scale F] [SCENARIO | - | --demo]
//
// It keeps the state of the 64 channel slots and 32 drivers that the device
// reports, applies a scenario to it line by line and writes a status
// snapshot in the device's exact format for each snapshot line: six
// labelled lines, every token followed by one blank.  OUTPUT (standard
// output by default) is normally a FIFO that stands in for the device; the
// writer keeps it open between snapshots, writes each snapshot in one
// write() and then waits until the reader has taken it, as the real device
// hands out one snapshot per read.  The scenario format is described in
// docs/scenario-format.md.
//
// Exit status: 0 at the end of the scenario, 1 on an output error, 2 on a
// malformed scenario line or a bad command line.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kSlots = 64;    // channel slots the device reports
constexpr int kDrivers = 32;  // drivers (the flags line)
constexpr std::size_t kMaxIdLength = 19;
constexpr std::size_t kMaxPhoneLength = 31;
constexpr std::size_t kMaxBytes = 1 << 20;  // of one quoted value or raw line

// ---------------------------------------------------------------------------
// Device state and the snapshot text.

struct DeviceState {
    std::array<std::string, kSlots> id, ch, dr, usage, phone;
    std::array<std::string, kDrivers> flags;

    DeviceState() {
        id.fill("-");
        ch.fill("-1");
        dr.fill("-1");
        usage.fill("0");
        phone.fill("???");
        flags.fill("?");
    }
};

template <std::size_t N>
void append_line(std::string &out, const char *label, const std::array<std::string, N> &tokens) {
    out += label;
    out += '\t';
    for (const std::string &t : tokens) {
        out += t;
        out += ' ';
    }
    out += '\n';
}

std::string render(const DeviceState &s) {
    std::string out;
    out.reserve(1100);
    append_line(out, "idmap:", s.id);
    append_line(out, "chmap:", s.ch);
    append_line(out, "drmap:", s.dr);
    append_line(out, "usage:", s.usage);
    append_line(out, "flags:", s.flags);
    append_line(out, "phone:", s.phone);
    return out;
}

// ---------------------------------------------------------------------------
// Scenario lines.

enum class Field { Id, Channel, Driver, Usage, Phone, Flags };

struct Setting {
    Field field;
    int index;          // slot, or driver for Flags
    std::string value;  // the token as it is written
};

std::string &token_of(DeviceState &s, Field field, int index) {
    switch (field) {
    case Field::Id: return s.id[index];
    case Field::Channel: return s.ch[index];
    case Field::Driver: return s.dr[index];
    case Field::Usage: return s.usage[index];
    case Field::Phone: return s.phone[index];
    case Field::Flags: break;
    }
    return s.flags[index];
}

enum class Kind { Snapshot, Raw, Sleep, Burst, Split, Eof, Hold };

struct Step {
    Kind kind;
    std::vector<Setting> settings;  // Snapshot
    std::string bytes;              // Raw
    double seconds = 0;             // Sleep; Split: the pause between pieces
    long count = 0;                 // Burst: snapshots; Split: bytes per piece
};

struct ParseError {
    std::string message;
};

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    return s;
}

// The next run of non-blank characters, taken off the front of `s`.
std::string_view take_word(std::string_view &s) {
    s = trim_left(s);
    std::size_t n = 0;
    while (n < s.size() && !is_blank(s[n])) ++n;
    std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    return w;
}

std::optional<long> parse_long(std::string_view s, long lo, long hi) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    std::string text(s);
    errno = 0;
    char *end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || !(std::isdigit(static_cast<unsigned char>(text.back())))) return std::nullopt;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<double> parse_seconds(std::string_view s) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    }
    std::string text(s);
    char *end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end || !std::isfinite(v) || v > 86400) return std::nullopt;
    return v;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One quoted piece "..." with escapes, optionally followed by *N, taken off
// the front of `s` and appended to `out`.
void take_piece(std::string_view &s, std::string &out) {
    if (s.empty() || s.front() != '"') throw ParseError{"expected a quoted string"};
    s.remove_prefix(1);
    std::string piece;
    for (;;) {
        if (s.empty()) throw ParseError{"unterminated quoted string"};
        char c = s.front();
        s.remove_prefix(1);
        if (c == '"') break;
        if (c != '\\') {
            piece += c;
            continue;
        }
        if (s.empty()) throw ParseError{"unterminated quoted string"};
        char e = s.front();
        s.remove_prefix(1);
        switch (e) {
        case 'n': piece += '\n'; break;
        case 't': piece += '\t'; break;
        case 'r': piece += '\r'; break;
        case '0': piece += '\0'; break;
        case '\\': piece += '\\'; break;
        case '"': piece += '"'; break;
        case 'x': {
            int hi = s.size() >= 2 ? hex_digit(s[0]) : -1;
            int lo = s.size() >= 2 ? hex_digit(s[1]) : -1;
            if (hi < 0 || lo < 0) throw ParseError{"\\x needs two hexadecimal digits"};
            piece += static_cast<char>(hi * 16 + lo);
            s.remove_prefix(2);
            break;
        }
        default: throw ParseError{std::string("unknown escape \\") + e};
        }
    }
    long repeat = 1;
    if (!s.empty() && s.front() == '*') {
        s.remove_prefix(1);
        std::size_t n = 0;
        while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
        auto r = parse_long(s.substr(0, n), 0, static_cast<long>(kMaxBytes));
        if (!r) throw ParseError{"a repeat count after * must be a number from 0 to " + std::to_string(kMaxBytes)};
        repeat = *r;
        s.remove_prefix(n);
    }
    if (piece.size() * repeat + out.size() > kMaxBytes)
        throw ParseError{"more than " + std::to_string(kMaxBytes) + " bytes"};
    for (long i = 0; i < repeat; ++i) out += piece;
}

// A quoted value: one or more adjacent pieces, "ab"*3"c".
std::string take_quoted(std::string_view &s) {
    std::string out;
    take_piece(s, out);
    while (!s.empty() && s.front() == '"') take_piece(s, out);
    if (!s.empty() && !is_blank(s.front())) throw ParseError{"unexpected text after a quoted value"};
    return out;
}

bool plain_token_ok(std::string_view v) {
    for (char c : v) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f) return false;
    }
    return !v.empty();
}

// KEY=VALUE, with KEY one of id, ch, dr, usage, phone and a slot number, or
// flags and a driver number.
Setting parse_setting(std::string_view &rest) {
    rest = trim_left(rest);
    std::size_t eq = rest.find('=');
    std::size_t blank = 0;
    while (blank < rest.size() && !is_blank(rest[blank])) ++blank;
    if (eq == std::string_view::npos || eq > blank) {
        throw ParseError{"expected KEY=VALUE, found \"" + std::string(rest.substr(0, blank)) + "\""};
    }
    std::string_view key = rest.substr(0, eq);
    rest.remove_prefix(eq + 1);

    std::size_t digits = key.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(key[digits - 1]))) --digits;
    std::string_view field = key.substr(0, digits);
    std::string_view index_text = key.substr(digits);
    Field f;
    if (field == "id")
        f = Field::Id;
    else if (field == "ch")
        f = Field::Channel;
    else if (field == "dr")
        f = Field::Driver;
    else if (field == "usage")
        f = Field::Usage;
    else if (field == "phone")
        f = Field::Phone;
    else if (field == "flags")
        f = Field::Flags;
    else
        throw ParseError{"unknown key \"" + std::string(key) + "\""};
    int limit = f == Field::Flags ? kDrivers : kSlots;
    auto index = parse_long(index_text, 0, limit - 1);
    if (index_text.empty() || !index || (index_text.size() > 1 && index_text[0] == '0')) {
        throw ParseError{"key \"" + std::string(key) + "\" needs a " + (f == Field::Flags ? "driver" : "slot") +
                         " number from 0 to " + std::to_string(limit - 1)};
    }
    int at = static_cast<int>(*index);

    if (!rest.empty() && rest.front() == '"') return Setting{f, at, take_quoted(rest)};

    std::string name(key);
    if (rest.empty() || is_blank(rest.front())) throw ParseError{"no value for \"" + name + "\""};
    std::string_view value = take_word(rest);
    if (!plain_token_ok(value)) throw ParseError{"bad value for \"" + name + "\""};
    if (field == "ch" || field == "dr" || field == "usage") {
        auto v = parse_long(value, -2147483648L, 2147483647L);
        if (!v) throw ParseError{"\"" + name + "\" needs an integer, found \"" + std::string(value) + "\""};
        return Setting{f, at, std::to_string(*v)};
    }
    if (field == "flags") {
        if (value == "?") return Setting{f, at, "?"};
        auto v = parse_long(value, LONG_MIN, LONG_MAX);
        if (!v) throw ParseError{"\"" + name + "\" needs an integer or ?, found \"" + std::string(value) + "\""};
        return Setting{f, at, std::to_string(*v)};
    }
    std::size_t max = field == "id" ? kMaxIdLength : kMaxPhoneLength;
    if (value.size() > max) {
        throw ParseError{"\"" + name + "\" is longer than " + std::to_string(max) +
                         " characters (quote it to send it all the same)"};
    }
    return Setting{f, at, std::string(value)};
}

void expect_end(std::string_view rest, std::string_view directive) {
    if (!trim_left(rest).empty()) throw ParseError{"unexpected text after " + std::string(directive)};
}

Step parse_line(std::string_view line) {
    std::string_view rest = line;
    std::string_view first = trim_left(rest);
    std::string_view word = first.substr(0, first.find_first_of(" \t\r"));
    if (word.find('=') != std::string_view::npos) {
        Step step{Kind::Snapshot, {}, {}, 0, 0};
        rest = first;
        while (!trim_left(rest).empty()) step.settings.push_back(parse_setting(rest));
        return step;
    }
    take_word(rest);
    if (word == "snapshot") {
        Step step{Kind::Snapshot, {}, {}, 0, 0};
        while (!trim_left(rest).empty()) step.settings.push_back(parse_setting(rest));
        return step;
    }
    if (word == "sleep") {
        auto s = parse_seconds(take_word(rest));
        if (!s) throw ParseError{"sleep needs a number of seconds, e.g. sleep 0.5"};
        expect_end(rest, "sleep");
        return Step{Kind::Sleep, {}, {}, *s, 0};
    }
    if (word == "raw") {
        Step step{Kind::Raw, {}, {}, 0, 0};
        rest = trim_left(rest);
        if (rest.empty()) throw ParseError{"raw needs a quoted string, e.g. raw \"idmap:\\t\\n\""};
        while (!rest.empty()) {
            take_piece(rest, step.bytes);
            rest = trim_left(rest);
        }
        return step;
    }
    if (word == "burst") {
        auto n = parse_long(take_word(rest), 1, 1000);
        if (!n) throw ParseError{"burst needs a count from 1 to 1000"};
        expect_end(rest, "burst");
        return Step{Kind::Burst, {}, {}, 0, *n};
    }
    if (word == "split") {
        auto k = parse_long(take_word(rest), 1, static_cast<long>(kMaxBytes));
        if (!k) throw ParseError{"split needs a piece size in bytes, e.g. split 100"};
        double pause = 0.1;
        std::string_view p = take_word(rest);
        if (!p.empty()) {
            auto s = parse_seconds(p);
            if (!s) throw ParseError{"the pause after split's piece size must be a number of seconds"};
            pause = *s;
        }
        expect_end(rest, "split");
        return Step{Kind::Split, {}, {}, pause, *k};
    }
    if (word == "eof") {
        expect_end(rest, "eof");
        return Step{Kind::Eof, {}, {}, 0, 0};
    }
    if (word == "hold") {
        expect_end(rest, "hold");
        return Step{Kind::Hold, {}, {}, 0, 0};
    }
    throw ParseError{"unknown directive \"" + std::string(word) + "\""};
}

// ---------------------------------------------------------------------------
// The output.

class Output {
public:
    Output(std::string path, double drain_timeout) : path_(std::move(path)), drain_timeout_(drain_timeout) {}
    ~Output() { close(); }

    // Writes `bytes` in as few write() calls as the output takes, then waits
    // until a reader on a FIFO has taken them.  Exits with status 1 on error.
    void write_all(const std::string &bytes) {
        open();
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail(errno == EPIPE ? "the reader has closed the device" : std::strerror(errno));
            done += static_cast<std::size_t>(n);
        }
        drain();
    }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    void open() {
        if (fd_ >= 0) return;
        if (path_.empty() || path_ == "-") {
            if (closed_stdout_) fail("standard output was closed by eof");
            fd_ = STDOUT_FILENO;
            closed_stdout_ = true;
        } else {
            // Blocks on a FIFO until the reader opens it, as a reader opens
            // the device before anything can be read.
            do fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            while (fd_ < 0 && errno == EINTR);
            if (fd_ < 0) fail(std::string("cannot open: ") + std::strerror(errno));
            if (!opened_once_) {
                struct stat st;
                if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) {
                    fail(std::string("cannot truncate: ") + std::strerror(errno));
                }
            }
            opened_once_ = true;
        }
        struct stat st;
        is_fifo_ = ::fstat(fd_, &st) == 0 && S_ISFIFO(st.st_mode);
    }

    // The device hands out one snapshot per read; on a FIFO the next write
    // waits until the reader has emptied it, so that snapshots are not
    // merged in the reader's buffer.
    void drain() {
        if (!is_fifo_ || drain_timeout_ <= 0) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(drain_timeout_);
        for (;;) {
            int pending = 0;
            if (::ioctl(fd_, FIONREAD, &pending) != 0 || pending == 0) return;
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    [[noreturn]] void fail(const std::string &what) {
        std::string name = path_.empty() || path_ == "-" ? "standard output" : path_;
        std::cerr << "isdninfo-writer: " << name << ": " << what << "\n";
        std::exit(1);
    }

    std::string path_;
    double drain_timeout_;
    int fd_ = -1;
    bool is_fifo_ = false;
    bool opened_once_ = false;
    bool closed_stdout_ = false;
};

double time_scale = 1;  // --time-scale: factor for every pause

void pause_for(double seconds) {
    seconds *= time_scale;
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Runs parsed steps against the output: the pending burst and split apply
// to the snapshots and raw lines that follow them.
class Player {
public:
    explicit Player(Output &out) : out_(out) {}

    // Returns an error text for a step that does not fit the pending
    // burst or split; empty when the step was run.
    std::string play(const Step &step, DeviceState &state) {
        switch (step.kind) {
        case Kind::Snapshot:
            for (const Setting &s : step.settings) token_of(state, s.field, s.index) = s.value;
            emit(render(state));
            return {};
        case Kind::Raw: emit(step.bytes); return {};
        case Kind::Burst:
            if (burst_left_ > 0) return "burst inside a burst";
            if (split_ > 0) return "burst after split";
            burst_left_ = step.count;
            return {};
        case Kind::Split:
            if (burst_left_ > 0) return "split inside a burst";
            split_ = step.count;
            split_pause_ = step.seconds;
            return {};
        case Kind::Sleep:
            if (burst_left_ > 0) return "sleep inside a burst";
            pause_for(step.seconds);
            return {};
        case Kind::Eof:
            if (burst_left_ > 0) return "eof inside a burst";
            out_.close();
            return {};
        case Kind::Hold:
            if (burst_left_ > 0) return "hold inside a burst";
            for (;;) pause();
        }
        return {};
    }

    // At the end of the scenario a burst that is still open is written.
    void finish() {
        if (!pending_.empty()) out_.write_all(pending_);
        pending_.clear();
        burst_left_ = 0;
    }

private:
    void emit(const std::string &bytes) {
        if (burst_left_ > 0) {
            pending_ += bytes;
            if (--burst_left_ > 0) return;
            std::string all;
            all.swap(pending_);
            write(all);
            return;
        }
        write(bytes);
    }

    void write(const std::string &bytes) {
        if (split_ == 0) {
            out_.write_all(bytes);
            return;
        }
        std::size_t k = static_cast<std::size_t>(split_);
        split_ = 0;
        for (std::size_t at = 0; at < bytes.size(); at += k) {
            if (at > 0) pause_for(split_pause_);
            out_.write_all(bytes.substr(at, k));
        }
    }

    Output &out_;
    std::string pending_;
    long burst_left_ = 0;
    long split_ = 0;
    double split_pause_ = 0.1;
};

// Calls come and go on the two B-channels of one HiSax driver: incoming
// and outgoing, voice, net, modem and fax, and an exclusive slot.
constexpr const char *kDemo = R"(# HiSax registers with two B-channels, both idle
id0=HiSax ch0=0 dr0=0 id1=HiSax ch1=1 dr1=0 flags0=0 usage0=0 usage1=0 phone0=??? phone1=???
sleep 2
# an incoming voice call rings on channel 0 and is answered
usage0=4 phone0=0301234567
sleep 1.5
flags0=1
sleep 2.5
# channel 1 dials out to the internet provider (net, outgoing)
usage1=131 phone1=0191011
sleep 1
flags0=3
sleep 3
# the voice call hangs up
flags0=2
usage0=0 phone0=???
sleep 2
# an incoming modem call on channel 0
usage0=2 phone0=0401112233
sleep 1
flags0=3
sleep 3
# the net connection ends; channel 1 is then kept exclusive
flags0=1
usage1=0 phone1=???
usage1=64
sleep 3
# the modem call ends; channel 0 sends a fax
flags0=0
usage0=0 phone0=???
sleep 1.5
usage0=133 phone0=0899876543
sleep 1
flags0=1
sleep 3
# an outgoing voice call on the exclusive channel 1
usage1=196 phone1=110
sleep 1
flags0=3
sleep 3
# both hang up; channel 1 is released
flags0=0
usage0=0 phone0=??? usage1=64 phone1=???
sleep 1.5
usage1=0
sleep 2
)";

[[noreturn]] void usage_error(const std::string &what) {
    std::cerr
        << "isdninfo-writer: " << what << "\n"
        << "usage: isdninfo-writer [-o OUTPUT] [--drain-timeout SECONDS] [--time-scale F] [SCENARIO | - | --demo]\n";
    std::exit(2);
}

// Parses and plays one scenario, line by line as it is read.  A malformed
// line stops everything before it is played: status 2.
void play_stream(std::istream &in, const std::string &name, DeviceState &state, Player &player) {
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view body = trim_left(line);
        if (body.empty() || body.front() == '#') continue;
        std::string error;
        try {
            error = player.play(parse_line(line), state);
        } catch (const ParseError &e) {
            error = e.message;
        }
        if (!error.empty()) {
            std::cerr << "isdninfo-writer: " << name << ":" << number << ": " << error << "\n";
            std::exit(2);
        }
    }
}

}  // namespace

int main(int argc, char **argv) {
    std::string output;
    std::string scenario;
    bool demo = false;
    bool have_scenario = false;
    double drain_timeout = 10;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "-o" || a == "--output") {
            if (++i >= argc) usage_error("-o needs a path");
            output = argv[i];
        } else if (a == "--drain-timeout") {
            if (++i >= argc) usage_error("--drain-timeout needs a number of seconds");
            auto s = parse_seconds(argv[i]);
            if (!s) usage_error("--drain-timeout needs a number of seconds");
            drain_timeout = *s;
        } else if (a == "--time-scale") {
            if (++i >= argc) usage_error("--time-scale needs a factor");
            auto f = parse_seconds(argv[i]);
            if (!f) usage_error("--time-scale needs a factor, e.g. 0.5 (0: no pauses)");
            time_scale = *f;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << "usage: isdninfo-writer [-o OUTPUT] [--drain-timeout SECONDS] [--time-scale F] [SCENARIO | - "
                         "| --demo]\n"
                         "Writes /dev/isdninfo status snapshots from a scenario (see docs/scenario-format.md).\n";
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            usage_error("unknown option " + std::string(a));
        } else {
            if (have_scenario) usage_error("more than one scenario");
            scenario = argv[i];
            have_scenario = true;
        }
    }
    if (demo && have_scenario) usage_error("--demo takes no scenario");

    // A reader that goes away shows as EPIPE from write().
    std::signal(SIGPIPE, SIG_IGN);

    DeviceState state;
    Output out(output, drain_timeout);
    Player player(out);
    if (demo) {
        for (;;) {
            std::istringstream in(kDemo);
            play_stream(in, "demo", state, player);
        }
    }
    if (!have_scenario || scenario == "-") {
        play_stream(std::cin, "<stdin>", state, player);
    } else {
        std::ifstream in(scenario, std::ios::binary);
        if (!in) {
            std::cerr << "isdninfo-writer: " << scenario << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        play_stream(in, scenario, state, player);
    }
    player.finish();
    out.close();
    return 0;
}

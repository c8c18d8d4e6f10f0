/*
 * Turns a recorded run into one JSON object and back, and carries the save rows a replay starts
 * from between SQLite and memory. Serialize builds the text and WriteText puts it on disk, while
 * Load parses it and checks it field by field before any of it reaches a caller. ReadSaveRows
 * collects the rows that go into a recording, and WriteSaveRows puts them into a store for the
 * replay. FirstDifference then compares the recorded final snapshot with the replayed one.
 * Failures come back as false or nullopt with a one-line reason, through an error pointer that may
 * be null.
 */
#include "app/ReplayFile.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/platform/PrefStore.h"

namespace {

using nlohmann::json;

// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// An event with nothing but a frame and a kind takes the short form, such as [12,3]. If one other
// field is set, all seven entries are written, so each keeps its index:
// [12,3,0,0,[5.0,6.0],"",0.0].
json EventToJson(const vx::RecordedInput& e) {
    json j = json::array({e.frame, e.kind});
    if (e.button || e.id || e.hasPos || !e.text.empty() || e.amount != 0) {
        j.push_back(e.button);
        j.push_back(e.id);
        j.push_back(e.hasPos ? json::array({e.x, e.y}) : json());
        j.push_back(e.text);
        j.push_back(e.amount);
    }
    return j;
}

// Accepts just the two lengths EventToJson writes. In the short form the other fields of `e` keep
// their values, so the caller passes a fresh event.
bool EventFromJson(const json& j, vx::RecordedInput& e) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 7)) return false;
    if (!j[0].is_number_integer() || !j[1].is_number_integer()) return false;
    e.frame = j[0].get<long long>();
    e.kind = j[1].get<int>();
    if (e.frame < 0 || e.kind < 0 || e.kind > vx::InputRecording::MaxKind()) return false;
    if (j.size() == 2) return true;
    if (!j[2].is_number_integer() || !j[3].is_number_integer() || !j[5].is_string() ||
        !j[6].is_number())
        return false;
    e.button = j[2].get<int>();
    e.id = j[3].get<long long>();
    // Null at index 4 means the event had no position; anything but null or a pair of numbers
    // refuses the event.
    if (j[4].is_array() && j[4].size() == 2 && j[4][0].is_number() && j[4][1].is_number()) {
        e.hasPos = true;
        e.x = j[4][0].get<float>();
        e.y = j[4][1].get<float>();
    } else if (!j[4].is_null()) {
        return false;
    }
    e.text = j[5].get<std::string>();
    e.amount = j[6].get<float>();
    // A number such as 1e300 is a valid double but becomes infinite as a float, so finiteness is
    // tested after the narrowing.
    return std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.amount);
}

// The kind decides which JSON type the value must have. A whole number also passes as a float, but
// 1.5 does not pass as an int. The 32-bit range of an int is checked later, in WriteSaveRows.
bool ValidRow(const SaveRow& r) {
    if (r.key.empty()) return false;
    if (r.kind == "int") return r.value.is_number_integer();
    if (r.kind == "float") return r.value.is_number() && std::isfinite(r.value.get<double>());
    if (r.kind == "string") return r.value.is_string();
    return false;
}

}  // namespace

std::string ReplayFile::Serialize(SerializedArrays* kept) const {
    SerializedArrays fresh;
    SerializedArrays& arrays = kept ? *kept : fresh;
    // A kept text belongs to this recording as it grew; one that cannot be (shorter) starts over.
    if (arrays.events > events.size() || arrays.frameTimes > frameTimes.size()) arrays = {};
    // Resumes where the kept text stops: with 500 events held and 620 recorded, only events 500 to
    // 619 are dumped. The counter also decides the comma, which goes before every entry but the
    // first of the recording.
    for (; arrays.events < events.size(); ++arrays.events) {
        if (arrays.events) arrays.eventsText += ',';
        arrays.eventsText += EventToJson(events[arrays.events]).dump();
    }
    // With one fixed frame time there is no list to extend, and the output has `frameTime` in
    // place of `frameTimes`. Load picks its branch by which key is present.
    if (!frameTime) {
        for (; arrays.frameTimes < frameTimes.size(); ++arrays.frameTimes) {
            if (arrays.frameTimes) arrays.frameTimesText += ',';
            arrays.frameTimesText += json(frameTimes[arrays.frameTimes]).dump();
        }
    }

    json j;
    j["format"] = format;
    j["version"] = version;
    j["options"] = options;
    j["trueRandomSeed"] = trueRandomSeed;
    j["clockStartMs"] = clockStartMs;
    json rows = json::array();
    for (const SaveRow& r : save) rows.push_back(json::array({r.key, r.kind, r.value}));
    j["save"] = rows;
    j["frames"] = frames;
    if (frameTime)
        j["frameTime"] = *frameTime;
    else
        j["frameTimes"] = nullptr;  // spliced in below
    json screensJson = json::array();
    for (const ScreenChange& s : screens)
        screensJson.push_back(json::array({s.frame, s.width, s.height, s.dpi}));
    j["screens"] = screensJson;
    // The null is a placeholder that gives the key its place in the sorted order; the loop below
    // never dumps it.
    j["events"] = nullptr;  // spliced in below
    j["final"] = final;
    // The object as json's own dump writes it (keys in order, no spaces), with the two long
    // arrays taken from their kept texts.
    std::string text = "{";
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it != j.begin()) text += ',';
        text += json(it.key()).dump();
        text += ':';
        if (it.key() == "events")
            text += '[' + arrays.eventsText + ']';
        else if (it.key() == "frameTimes")
            text += '[' + arrays.frameTimesText + ']';
        else
            text += it.value().dump();
    }
    return text + "}\n";
}

bool ReplayFile::Write(const std::filesystem::path& path, std::string* error) const {
    return WriteText(path, Serialize(), error);
}

bool ReplayFile::WriteText(const std::filesystem::path& path, const std::string& text,
                           std::string* error) {
    // Written beside and moved into place, so a reader never sees half a file.
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(error, "cannot write " + path.string());
        out << text;
        // Flushing here brings out a write error, such as a full disk, that the stream's
        // destructor would swallow.
        if (!out.flush()) return Fail(error, "cannot write " + path.string());
    }
    std::error_code ec;
    // The block above has closed the stream, so the temporary file is complete before it takes the
    // final name. If the move fails, the temporary file stays behind.
    std::filesystem::rename(temp, path, ec);
    if (ec) return Fail(error, "cannot write " + path.string() + ": " + ec.message());
    return true;
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& path, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<ReplayFile> {
        Fail(error, path.string() + " is not a replay this game can play: " + why);
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: bad text gives a discarded value, which the
    // next line refuses.
    const json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("not a recording (or cut short)");
    ReplayFile r;
    try {
        // `j` is const, and operator[] on a const object must not be given a missing key, hence
        // the contains() test first. Fields read with at() throw instead and end in the catch
        // below.
        if (!j.contains("format") || !j["format"].is_number_integer())
            return refuse("not a recording");
        r.format = j["format"].get<int>();
        // Checked before the other fields, so a newer format is reported as such and not as a
        // missing field.
        if (r.format > kFormat) return refuse("made by a newer version of the game");
        if (r.format < 1) return refuse("not a recording");
        r.version = j.at("version").get<std::string>();
        r.options = j.at("options");
        if (!r.options.is_object()) return refuse("its options are not readable");
        r.trueRandomSeed = j.at("trueRandomSeed").get<std::uint64_t>();
        r.clockStartMs = j.at("clockStartMs").get<std::int64_t>();
        for (const json& row : j.at("save")) {
            if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string())
                return refuse("its save does not load");
            SaveRow s{row[0].get<std::string>(), row[1].get<std::string>(), row[2]};
            if (!ValidRow(s)) return refuse("its save does not load (row " + s.key + ")");
            r.save.push_back(std::move(s));
        }
        r.frames = j.at("frames").get<long long>();
        if (r.frames < 0) return refuse("a negative frame count");
        if (j.contains("frameTime")) {
            r.frameTime = j["frameTime"].get<float>();
            // The one shared frame time must be above 0, while a single entry of the per-frame
            // list below may be 0.
            if (!std::isfinite(*r.frameTime) || *r.frameTime <= 0 || *r.frameTime > 1)
                return refuse("a frame time outside (0, 1] s");
        } else {
            r.frameTimes = j.at("frameTimes").get<std::vector<float>>();
            // The counts must match because FrameTime indexes the list by frame without a bounds
            // check.
            if (r.frameTimes.size() != std::size_t(r.frames))
                return refuse("fewer frame times than frames");
            for (float dt : r.frameTimes)
                if (!std::isfinite(dt) || dt < 0 || dt > 1) return refuse("a frame time outside [0, 1] s");
        }
        for (const json& s : j.at("screens")) {
            if (!s.is_array() || s.size() != 4) return refuse("a screen change is not readable");
            ScreenChange c{s[0].get<long long>(), s[1].get<int>(), s[2].get<int>(), s[3].get<float>()};
            if (c.width < 1 || c.height < 1 || c.width > 16384 || c.height > 16384)
                return refuse("a screen size outside 1 … 16384");
            r.screens.push_back(c);
        }
        long long last = 0;
        for (const json& e : j.at("events")) {
            vx::RecordedInput in;
            // Events must be in frame order, though several may share a frame: 5, 5, 7 loads,
            // while 5, 4 is refused.
            if (!EventFromJson(e, in) || in.frame < last) return refuse("an input event is not readable");
            last = in.frame;
            r.events.push_back(std::move(in));
        }
        r.final = j.at("final");
        if (!r.final.is_object()) return refuse("it holds no final snapshot");
    } catch (const json::exception&) {
        return refuse("a field is missing or of the wrong type");
    }
    return r;
}

// Replaces the contents of `rows`. On failure it may still hold the rows read before the error, so
// use it only when this returns true.
bool ReadSaveRows(const std::filesystem::path& file, std::vector<SaveRow>& rows, std::string* error) {
    rows.clear();
    if (!std::filesystem::exists(file)) return true;  // a first launch: nothing stored yet
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return Fail(error, "cannot read the save " + file.string());
    }
    // Waits up to two seconds for another connection's lock before a read fails as busy.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    // Sorting by key gives the same save the same row order each time. If preparing fails, `st`
    // stays null, the loop is skipped and finalizing null does nothing.
    bool ok = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &st,
                                 nullptr) == SQLITE_OK;
    while (ok) {
        const int step = sqlite3_step(st);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            ok = false;
            break;
        }
        SaveRow r;
        r.key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        r.kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (r.kind == "int")
            r.value = sqlite3_column_int64(st, 2);
        else if (r.kind == "float")
            r.value = sqlite3_column_double(st, 2);
        else
            r.value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        rows.push_back(std::move(r));
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok ? true : Fail(error, "cannot read the save " + file.string());
}

// Expects each value to match its kind, as Load has checked; a mismatch would make get() throw. It
// stops at the first failure, leaving the rows before it already stored.
bool WriteSaveRows(const std::filesystem::path& dataDir, const std::vector<SaveRow>& rows,
                   std::string* error) {
    auto opened = vx::PrefStore::OpenFile(dataDir / "prefs.sqlite3");
    if (!opened.error.empty() || opened.lockedByOther)
        return Fail(error, "cannot make the replay's save: " + opened.error);
    vx::PrefStore& store = *opened.store;
    for (const SaveRow& r : rows) {
        if (r.kind == "int") {
            const auto v = r.value.get<std::int64_t>();
            // SetInt is given an int, so a wider value is refused instead of wrapping: 2147483648
            // would turn into -2147483648.
            if (v < INT32_MIN || v > INT32_MAX) return Fail(error, "the replay's save does not load");
            store.SetInt(r.key, int(v));
        } else if (r.kind == "float") {
            store.SetFloat(r.key, r.value.get<float>());
        } else {
            store.SetString(r.key, r.value.get<std::string>());
        }
        if (!store.LastWriteOk()) return Fail(error, "the replay's save does not load (" + r.key + ")");
    }
    return true;
}

// Walks both values together, extending the path on the way down. {"b":[1,2]} against {"b":[1,3]}
// gives "game.b[1]: recorded 2, replayed 3".
std::optional<std::string> FirstDifference(const json& recorded, const json& replayed,
                                           const std::string& path) {
    if (recorded.is_object() && replayed.is_object()) {
        for (auto it = recorded.begin(); it != recorded.end(); ++it) {
            const std::string sub = path + "." + it.key();
            if (!replayed.contains(it.key())) return sub + ": recorded " + it.value().dump() + ", replayed none";
            if (auto d = FirstDifference(it.value(), replayed[it.key()], sub)) return d;
        }
        // The first loop sees only recorded keys; this one finds those that only the replay has.
        for (auto it = replayed.begin(); it != replayed.end(); ++it)
            if (!recorded.contains(it.key()))
                return path + "." + it.key() + ": recorded none, replayed " + it.value().dump();
        return std::nullopt;
    }
    if (recorded.is_array() && replayed.is_array()) {
        // Shared entries are compared before the lengths, so [1,2] against [1,3,4] reports entry 1
        // and not the size.
        const std::size_t n = std::min(recorded.size(), replayed.size());
        for (std::size_t i = 0; i < n; ++i)
            if (auto d = FirstDifference(recorded[i], replayed[i], path + "[" + std::to_string(i) + "]"))
                return d;
        if (recorded.size() != replayed.size())
            return path + ": recorded " + std::to_string(recorded.size()) + " entries, replayed " +
                   std::to_string(replayed.size());
        return std::nullopt;
    }
    // Single values, and pairs of different types, are compared exactly: floats get no tolerance,
    // so the smallest drift counts as a difference.
    if (recorded == replayed) return std::nullopt;
    return path + ": recorded " + recorded.dump() + ", replayed " + replayed.dump();
}

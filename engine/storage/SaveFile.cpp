/*
 * Stores values by key, each with a type tag, and keeps every value as JSON text that is parsed
 * only when asked for. Parse() feeds the bytes to an event reader that checks the layout and cuts
 * out each value's text; Open() and MergeRaw() pass the results to Put(), which keeps entries_ and
 * index_ in step. Sync() and SyncInBackground() turn the entries back into bytes, give them to
 * BackgroundWriter, report the outcome and tell the one process-wide listener. That listener is
 * the only thing here behind a mutex; the entries are used without one. Backups and damaged files
 * are handled by path alone, without a loaded SaveFile.
 */
#include "engine/storage/SaveFile.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/WriteFailureLog.h"
#include "engine/text/StringUtil.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The mutex guards fn. Clear() does not lock it, because SetWriteListener() does so itself.
struct Listener {
    static constexpr bool kKept = true;  // saves are written from any thread
    static constexpr std::string_view kStateName = "save-file listener";
    std::mutex mutex;
    SaveFile::WriteListener fn;
    void Clear() { SaveFile::SetWriteListener(nullptr); }
};

Listener& L() {
    return EngineState<Listener>::Get();
}

std::string Quoted(std::string_view text) {
    std::string out;
    JsonText::AppendString(out, text);
    return out;
}

// Reads the file layout straight from the parser's events, so that no document is built for the whole file
// and each value's text is kept as written (numbers keep their digits; whitespace is dropped).
class LayoutReader final : public nlohmann::json_sax<Json> {
  public:
    struct Item {
        std::string key;
        std::string tag;
        std::string value;
    };
    std::vector<Item> items;
    // Empty until something fails. The handlers return false along with setting it, which makes
    // nlohmann stop parsing.
    std::string error;

    bool null() override { return Scalar("null"); }
    bool boolean(bool v) override { return Scalar(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override {
        // Where no value may start, Scalar() is called only for its error message; the empty text
        // is not appended, because both stages that would do so are ruled out here.
        if (!Open()) return Scalar({});
        Separate();
        JsonText::AppendInt(value_, v);
        return Done();
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (!Open()) return Scalar({});
        Separate();
        JsonText::AppendUnsigned(value_, v);
        return Done();
    }
    // The parser passes the number's own characters along, so 1.50 stays 1.50 instead of going
    // through a double.
    bool number_float(number_float_t, const string_t& text) override { return Scalar(text); }
    bool string(string_t& text) override {
        if (stage_ == Stage::Type) {
            // Put() refuses an empty tag as well, so a file can't bring in an entry that could not
            // have been stored.
            if (text.empty()) return Fail("'__type' of key " + Quoted(key_) + " is empty");
            tag_ = std::move(text);
            haveType_ = true;
            stage_ = Stage::EntryMembers;
            return true;
        }
        if (!Open()) return Scalar({});
        Separate();
        JsonText::AppendString(value_, text);
        return Done();
    }
    bool binary(binary_t&) override { return Fail("binary value"); }

    bool start_object(std::size_t) override {
        switch (stage_) {
            case Stage::Root:
                stage_ = Stage::Members;
                return true;
            case Stage::Entry:
                // The flags belong to one entry. Left over from the one before, they would make
                // this entry's first '__type' look repeated.
                haveType_ = haveValue_ = false;
                stage_ = Stage::EntryMembers;
                return true;
            case Stage::Value:
            case Stage::Capture:
                return StartContainer('{');
            default:
                // An object given as '__type' ends up here, and Scalar() reports that it is not a
                // string.
                return Scalar({});
        }
    }
    bool end_object() override {
        switch (stage_) {
            case Stage::Capture:
                return EndContainer('}');
            case Stage::EntryMembers:
                // Checked only when the entry closes, so the two members may come in either order.
                if (!haveType_) return Fail("key " + Quoted(key_) + " has no '__type'");
                if (!haveValue_) return Fail("key " + Quoted(key_) + " has no 'value'");
                Commit();
                stage_ = Stage::Members;
                return true;
            default:
                // The closing brace of the file itself.
                stage_ = Stage::End;
                return true;
        }
    }
    bool start_array(std::size_t) override {
        if (stage_ == Stage::Value || stage_ == Stage::Capture) return StartContainer('[');
        // Covers a file that is an array at the top, a key that holds an array directly, and an
        // array as '__type'.
        return Scalar({});
    }
    // Needs no look at the stage: an array that began anywhere but in a value has already stopped
    // the parser.
    bool end_array() override { return EndContainer(']'); }

    bool key(string_t& name) override {
        switch (stage_) {
            case Stage::Members:
                key_ = std::move(name);
                stage_ = Stage::Entry;
                return true;
            case Stage::EntryMembers:
                // With the flag already set, a second '__type' falls through to the error below;
                // 'value' works the same way.
                if (name == "__type" && !haveType_) {
                    stage_ = Stage::Type;
                    return true;
                }
                if (name == "value" && !haveValue_) {
                    // Separate() decides by the last character of value_, so each value must start
                    // from empty text.
                    value_.clear();
                    stage_ = Stage::Value;
                    return true;
                }
                return Fail("key " + Quoted(key_) + " has an unexpected or repeated member " + Quoted(name));
            default:
                // A key inside an object that is being captured. It gets a comma unless it is the
                // object's first.
                Separate();
                JsonText::AppendString(value_, name);
                value_ += ':';
                return true;
        }
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // A message set by Fail() says more about the layout, so it is not overwritten.
        if (error.empty()) error = e.what();
        return false;
    }

  private:
    // What the reader expects next. For {"hp": {"__type": "int", "value": 5}} it goes from Root to
    // Members, Entry, EntryMembers, Type, EntryMembers, Value, EntryMembers, Members and End.
    // Capture is used only while an array or object inside "value" is open.
    enum class Stage { Root, Members, Entry, EntryMembers, Type, Value, Capture, End };

    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }
    // Whether a value may start here (a key's value, or inside one).
    bool Open() const { return stage_ == Stage::Value || stage_ == Stage::Capture; }
    // A scalar given as text; where no value may start, the structure is wrong.
    bool Scalar(std::string_view text) {
        switch (stage_) {
            case Stage::Root:
                return Fail("the file is not a JSON object");
            case Stage::Entry:
                return Fail("key " + Quoted(key_) + " does not hold an object");
            case Stage::Type:
                return Fail("'__type' of key " + Quoted(key_) + " is not a string");
            case Stage::Value:
            case Stage::Capture:
                Separate();
                value_ += text;
                return Done();
            default:
                return Fail("unexpected value");
        }
    }
    // Puts a comma before an element or key unless it comes first or follows a colon. The last
    // character is enough to tell: a string ends in its quote, so a bracket or colon within it is
    // not mistaken for structure.
    void Separate() {
        if (value_.empty()) return;
        const char last = value_.back();
        if (last != '[' && last != '{' && last != ':') value_ += ',';
    }
    // After a whole value at the top of "value", the entry goes on.
    bool Done() {
        // In Capture nothing changes, because the value just finished is only a part of the outer
        // one.
        if (stage_ == Stage::Value) {
            haveValue_ = true;
            stage_ = Stage::EntryMembers;
        }
        return true;
    }
    bool StartContainer(char open) {
        Separate();
        value_ += open;
        ++depth_;
        stage_ = Stage::Capture;
        return true;
    }
    bool EndContainer(char close) {
        value_ += close;
        // Back at zero the outermost container is complete, and the stage returns to Value so that
        // Done() treats it like a scalar. For [[1]] the depth goes 1, 2, 1, 0.
        if (--depth_ == 0) {
            stage_ = Stage::Value;
            return Done();
        }
        return true;
    }
    // A key given twice keeps its first place and its last value, as a JSON object would.
    void Commit() {
        // try_emplace copies key_, which is therefore still whole when it is moved into the item
        // below.
        auto [it, added] = where_.try_emplace(key_, items.size());
        if (added) {
            items.push_back({std::move(key_), std::move(tag_), std::move(value_)});
        } else {
            items[it->second].tag = std::move(tag_);
            items[it->second].value = std::move(value_);
        }
        // Strings that were moved from hold unspecified text, so they are emptied before the next
        // entry.
        key_.clear();
        tag_.clear();
        value_.clear();
    }

    Stage stage_ = Stage::Root;
    std::string key_;
    std::string tag_;
    std::string value_;
    bool haveType_ = false;
    bool haveValue_ = false;
    int depth_ = 0;
    // Position in items by key, used to find repeated keys.
    std::unordered_map<std::string, size_t> where_;
};

}  // namespace

std::vector<SaveFile::Entry> SaveFile::Parse(std::string_view bytes) {
    // Counts the whole file: the outer object and the entry take two levels, so a value can use
    // the remaining 126 of 128.
    if (JsonText::NestingDepth(bytes) > JsonText::kMaxDepth) {
        throw SaveFileError("nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
    }
    LayoutReader reader;
    const bool ok = Json::sax_parse(bytes.begin(), bytes.end(), &reader);
    if (!ok) {
        // The message can quote a long token from the file, so it is cut.
        throw SaveFileError(reader.error.empty() ? std::string("not a save file")
                                                 : Excerpt(reader.error, 300));
    }
    std::vector<Entry> entries;
    entries.reserve(reader.items.size());
    for (auto& item : reader.items) {
        entries.push_back({std::move(item.key), std::move(item.tag), std::move(item.value)});
    }
    return entries;
}

SaveFile SaveFile::Open(const std::filesystem::path& path) {
    SaveFile file(path);
    std::string bytes;
    std::string error;
    switch (AtomicFile::Read(path, bytes, &error)) {
        case AtomicFile::ReadStatus::Missing:
            // A missing file is an empty store that is already bound to the path.
            return file;
        case AtomicFile::ReadStatus::Failed:
            // Throws rather than returning an empty store: Sync() on one would remove the very
            // file that could not be read.
            throw SaveFileError(error);
        case AtomicFile::ReadStatus::Ok:
            break;
    }
    try {
        for (Entry& entry : Parse(bytes)) {
            // Parse() has already checked the layout and the JSON, so Put() is told not to check
            // again.
            file.Put(entry.key, entry.tag, std::move(entry.value), true);
        }
    } catch (const SaveFileError& e) {
        throw SaveFileError("save file '" + path.string() + "' does not parse: " + e.what());
    }
    return file;
}

std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_)
        keys.push_back(entry.key);
    return keys;
}

// The view points into the entry, so it must not be used after a change to the store. An unknown
// key gives nullopt; the same holds for ValueTextOf().
std::optional<std::string_view> SaveFile::TagOf(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return std::string_view(entry->tag);
}

std::optional<std::string_view> SaveFile::ValueTextOf(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) return std::nullopt;
    return std::string_view(entry->value);
}

void SaveFile::Put(std::string_view key, std::string_view tag, std::string value, bool checked) {
    if (!checked) {
        // Whatever is saved must read back, or one bad value would make the whole file unreadable.
        if (!JsonText::IsValidUtf8(key)) throw SaveFileError("key " + Quoted(key) + " is not valid UTF-8");
        if (tag.empty() || !JsonText::IsValidUtf8(tag))
            throw SaveFileError("bad type tag for key " + Quoted(key));
        // Checks the syntax without building a document. The text must be one whole value, since
        // Serialize() pastes it in as it is: a fragment such as 1, "x": 2 would add a member to
        // the entry and is refused.
        if (!Json::accept(value)) {
            throw SaveFileError("the text written for key " + Quoted(key) + " (type " + std::string(tag) +
                                ") is not JSON");
        }
    }
    // An existing key keeps its place and gets both the new tag and the new value.
    if (auto it = index_.find(key); it != index_.end()) {
        Entry& entry = entries_[it->second];
        entry.tag.assign(tag);
        entry.value = std::move(value);
        return;
    }
    index_.emplace(std::string(key), entries_.size());
    entries_.push_back({std::string(key), std::string(tag), std::move(value)});
}

// The pointer is good only until the entries change; nullptr means there is no such key.
const SaveFile::Entry* SaveFile::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

Json SaveFile::ParseValue(const Entry& entry) {
    try {
        return Json::parse(entry.value);
    } catch (const std::exception& e) {
        // Throws in every case, which is why no return follows the catch.
        ThrowUnreadable(entry, e.what());
    }
}

void SaveFile::ThrowWrongType(const Entry& entry, std::string_view wanted) {
    throw SaveFileError("key " + Quoted(entry.key) + " holds a value of type " + Quoted(entry.tag) +
                        ", not " + Quoted(wanted));
}

void SaveFile::ThrowUnreadable(const Entry& entry, const char* what) {
    throw SaveFileError("key " + Quoted(entry.key) + " (type " + Quoted(entry.tag) +
                        ") does not read: " + what);
}

bool SaveFile::DeleteKey(std::string_view key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // index_ holds positions, and every entry after the deleted one has just moved down by one.
    for (size_t i = at; i < entries_.size(); ++i)
        index_.find(entries_[i].key)->second = i;
    return true;
}

// Changes memory only, but the next sync will then remove the file.
void SaveFile::Clear() {
    entries_.clear();
    index_.clear();
}

std::string SaveFile::Serialize() const {
    if (entries_.empty()) return "{}\n";
    // Four bytes for the outer braces and their line breaks. Each entry needs 33 beyond its three
    // texts (quotes, member names, punctuation, indent), so 40 leaves a little for escapes. It is
    // only a reservation: heavier escaping makes the string grow.
    size_t size = 4;
    for (const Entry& entry : entries_)
        size += entry.key.size() + entry.tag.size() + entry.value.size() + 40;
    std::string out;
    out.reserve(size);
    out += "{\n";
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        out += "  ";
        JsonText::AppendString(out, entry.key);
        out += ": {\"__type\": ";
        JsonText::AppendString(out, entry.tag);
        out += ", \"value\": ";
        // Already JSON text, so it goes in raw; AppendString would turn it into a quoted string.
        out += entry.value;
        out += i + 1 < entries_.size() ? "},\n" : "}\n";
    }
    out += "}\n";
    return out;
}

void SaveFile::MergeRaw(std::string_view bytes) {
    // All the bytes are parsed before the first Put(), so input that fails to parse changes
    // nothing. On a shared key the incoming entry wins and keeps the old place; new keys go to the
    // end.
    for (Entry& entry : Parse(bytes))
        Put(entry.key, entry.tag, std::move(entry.value), true);
}

bool SaveFile::ReportWrite(const std::filesystem::path& path, bool ok, const std::string& problem) {
    if (!ok) {
        // Without a path there is no file to record the failure against, so it goes straight to
        // the log.
        if (path.empty()) {
            Log::Error("Save file not written: " + problem);
        } else {
            WriteFailureLog::Failed(path, "Save file", problem);
        }
        return false;
    }
    WriteFailureLog::Succeeded(path, "Save file");
    return true;
}

void SaveFile::NotifyWritten(const std::filesystem::path& path, size_t keyCount) {
    // Copied under the lock and called outside it, so a listener may itself call
    // SetWriteListener() without deadlock.
    WriteListener listener;
    {
        auto& l = L();
        std::lock_guard lock(l.mutex);
        listener = l.fn;
    }
    if (listener) listener(path, keyCount);
}

bool SaveFile::Sync(std::string* error) {
    BackgroundWriter::Result result;
    if (path_.empty()) {
        result = {false, "save file has no path"};
    } else if (entries_.empty()) {
        // An empty store is saved as no file at all, which Open() reads back as an empty store.
        result = BackgroundWriter::Remove(path_).Wait();
    } else {
        result = BackgroundWriter::Write(path_, Serialize()).Wait();
    }
    if (!ReportWrite(path_, result.ok, result.error)) {
        // Filled only on failure; after success the caller's string is as it was.
        if (error) *error = result.error;
        return false;
    }
    NotifyWritten(path_, entries_.size());
    return true;
}

void SaveFile::SyncInBackground(std::function<void(bool ok)> done) {
    if (path_.empty()) {
        ReportWrite(path_, false, "save file has no path");
        // Called at once, before this function returns, since nothing is queued.
        if (done) done(false);
        return;
    }
    // Holds its own copy of the path and no pointer to this SaveFile, which may therefore be gone
    // before the write ends.
    auto finished = [path = path_, done = std::move(done)](const BackgroundWriter::Result& result) {
        const bool ok = ReportWrite(path, result.ok, result.error);
        if (done) done(ok);
    };
    if (entries_.empty()) {
        BackgroundWriter::Remove(path_, std::move(finished));
    } else {
        // The text is made now, so changes after this call are not in this write.
        BackgroundWriter::Write(path_, Serialize(), std::move(finished));
    }
    // The listener hears of the write as soon as it is queued; whether it worked is told only to
    // done.
    NotifyWritten(path_, entries_.size());
}

std::filesystem::path SaveFile::BackupPathFor(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // += extends the file name itself, so game.json gives game.json.bac; / would make a path
    // inside a folder of that name.
    backup += ".bac";
    return backup;
}

bool SaveFile::CreateBackup(const std::filesystem::path& path, std::string* error) {
    return AtomicFile::Copy(path, BackupPathFor(path), error);
}

bool SaveFile::RestoreBackup(const std::filesystem::path& path, std::string* error) {
    const std::filesystem::path backup = BackupPathFor(path);
    std::error_code ec;
    // With the error_code form, a path that can't be examined counts as no backup instead of
    // throwing.
    if (!std::filesystem::is_regular_file(backup, ec)) {
        if (error) *error = "no backup '" + backup.string() + "'";
        return false;
    }
    // Moved, not copied, so the backup is used up by a successful restore.
    return AtomicFile::Move(backup, path, error);
}

// Renames the file to its own name plus ".damaged-" and a number one above the highest in the
// folder, then removes the oldest until keep are left, counting the new one. It returns the new
// path, or nullopt when nothing was moved.
std::optional<std::filesystem::path> SaveFile::SetAsideDamaged(const std::filesystem::path& path, size_t keep,
                                                               std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        if (error) *error = "no file '" + path.string() + "'";
        return std::nullopt;
    }
    const std::string prefix = path.filename().string() + ".damaged-";
    fs::path folder = path.parent_path();
    // A bare file name has no parent path, and the folder search needs a real folder to open.
    if (folder.empty()) folder = ".";
    std::vector<uint64_t> numbers;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        uint64_t n = 0;
        auto [end, failure] = std::from_chars(first, last, n);
        // The whole rest of the name must be a number that fits, so names ending in "damaged-" or
        // "damaged-3.txt" are passed over and will not be deleted below.
        if (failure == std::errc{} && end == last && first != last) numbers.push_back(n);
    }
    // Sorted as numbers: by name, 10 would come before 9 and be removed too early.
    std::sort(numbers.begin(), numbers.end());
    const uint64_t next = numbers.empty() ? 1 : numbers.back() + 1;
    const fs::path kept = folder / (prefix + std::to_string(next));
    if (!AtomicFile::Move(path, kept, error)) return std::nullopt;
    numbers.push_back(next);
    // With 1, 2 and 3 present and keep at 2, the new file is 4 and the loop removes 1 and 2.
    // Adding keep to i, rather than subtracting it from the size, avoids an unsigned wrap when
    // there are fewer files than keep.
    for (size_t i = 0; i + keep < numbers.size(); ++i)
        AtomicFile::Remove(folder / (prefix + std::to_string(numbers[i])));
    return kept;
}

void SaveFile::SetWriteListener(WriteListener listener) {
    auto& l = L();
    std::lock_guard lock(l.mutex);
    // The old listener leaves in the parameter, which outlives the lock, so it is destroyed with
    // the mutex free.
    l.fn.swap(listener);
}

}  // namespace engine

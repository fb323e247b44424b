#pragma once
// Appends lines of text to event files on a thread of its own, so that the game's frame never
// waits for the disk.
//
//   EventFileWriter writer(dataDir + "/analytics", {});
//   int file = writer.OpenFile("device_analytics");     // <folder>/device_analytics.jsonl
//   writer.Write(file, line);                            // queued; returns at once
//   writer.Flush();                                      // on pause: everything is on disk
//
// Files grow by appending. Before a line would take a file past maxFileBytes, the file is rolled
// over: it is renamed to "<name>.jsonl.1" (replacing the older one there) and a new file begins,
// so each service keeps at most two files of at most maxFileBytes each (a single line longer than
// the limit still gets a file of its own).
//
// The queue holds at most queueCapacity lines. A Write that finds it full drops its line rather
// than wait (one warning per run of drops); DroppedLines counts them. A folder or file that cannot
// be written is logged once as an error and its lines are dropped the same way.
//
// Write, OpenFile, Flush and Close are for one thread (the main thread); the writing happens on
// the writer's own.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform::Analytics {

class EventFileWriter {
public:
    struct Options {
        std::uint64_t maxFileBytes = 1024 * 1024;
        std::size_t queueCapacity = 4096;
    };

    EventFileWriter(std::string folder, Options options);
    /// Close().
    ~EventFileWriter();
    EventFileWriter(const EventFileWriter&) = delete;
    EventFileWriter& operator=(const EventFileWriter&) = delete;

    /// A file of the folder, "<name>.jsonl", for Write. The folder and the file are made on the
    /// first line written to them.
    int OpenFile(const std::string& name);
    /// "<folder>/<name>.jsonl" of an opened file.
    std::string PathOf(int file) const;

    /// Queues one line (without its line break). False when the line was dropped: the queue was
    /// full, the writer is closed, or `file` is not one of OpenFile's.
    bool Write(int file, std::string line);
    /// Waits until every line queued so far has been handed to the operating system.
    void Flush();
    /// Flushes, then ends the writer's thread and closes the files. Later writes are dropped.
    void Close();

    std::uint64_t DroppedLines() const;
    const std::string& Folder() const { return folder_; }

private:
    struct Line {
        int file = 0;
        std::string text;
    };
    // Touched only by the writer's thread (after OpenFile has made the entry).
    struct File {
        std::string path;
        std::FILE* handle = nullptr;
        std::uint64_t size = 0;
        bool failed = false;
    };

    void Run();
    void WriteLine(File& file, const std::string& text);
    bool Open(File& file);
    void RollOver(File& file);
    void Fail(File& file, const std::string& why);

    const std::string folder_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<Line> queue_;
    std::uint64_t queued_ = 0;    // lines accepted so far
    std::uint64_t finished_ = 0;  // lines the writer is done with
    std::uint64_t dropped_ = 0;
    bool dropping_ = false;  // in a run of drops (warned once)
    bool closing_ = false;
    // Grows on the main thread under the lock; the writer takes the pointers under the lock.
    std::vector<std::unique_ptr<File>> files_;
    std::thread thread_;
};

}  // namespace Platform::Analytics

#include "platform/analytics/EventFileWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace Platform::Analytics {

namespace fs = std::filesystem;

EventFileWriter::EventFileWriter(std::string folder, Options options)
    : folder_(std::move(folder)), options_(options) {
    thread_ = std::thread([this] { Run(); });
}

EventFileWriter::~EventFileWriter() {
    Close();
}

int EventFileWriter::OpenFile(const std::string& name) {
    auto file = std::make_unique<File>();
    file->path = folder_ + "/" + name + ".jsonl";
    std::lock_guard lock(mutex_);
    files_.push_back(std::move(file));
    return static_cast<int>(files_.size()) - 1;
}

std::string EventFileWriter::PathOf(int file) const {
    std::lock_guard lock(mutex_);
    if (file < 0 || file >= static_cast<int>(files_.size())) return {};
    return files_[static_cast<size_t>(file)]->path;
}

bool EventFileWriter::Write(int file, std::string line) {
    bool warn = false;
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        bool known = file >= 0 && file < static_cast<int>(files_.size());
        if (closing_ || !known || queue_.size() >= options_.queueCapacity) {
            ++dropped_;
            warn = !dropping_ && !closing_ && known;
            dropping_ = true;
            if (!warn) return false;
        } else {
            dropping_ = false;
            wasEmpty = queue_.empty();
            queue_.push_back({file, std::move(line)});
            ++queued_;
        }
    }
    if (warn) {
        Engine::Log::Warning("[EventFileWriter] The queue of " + folder_ +
                             " is full: events are dropped until the disk catches up");
        return false;
    }
    if (wasEmpty) wake_.notify_one();
    return true;
}

void EventFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    const std::uint64_t target = queued_;
    wake_.notify_one();
    written_.wait(lock, [&] { return finished_ >= target; });
}

void EventFileWriter::Close() {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t EventFileWriter::DroppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void EventFileWriter::Run() {
    std::deque<Line> batch;
    std::vector<File*> targets;
    std::vector<File*> touched;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return closing_ || !queue_.empty(); });
            if (queue_.empty()) break;  // closing, and nothing is left
            batch.swap(queue_);
            targets.clear();
            for (const Line& line : batch)
                targets.push_back(files_[static_cast<size_t>(line.file)].get());
        }
        touched.clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            WriteLine(*targets[i], batch[i].text);
            if (touched.empty() || touched.back() != targets[i]) touched.push_back(targets[i]);
        }
        for (File* file : touched)
            if (file->handle) std::fflush(file->handle);
        {
            std::lock_guard lock(mutex_);
            finished_ += batch.size();
        }
        batch.clear();
        written_.notify_all();
    }
    std::lock_guard lock(mutex_);
    for (auto& file : files_)
        if (file->handle) {
            std::fclose(file->handle);
            file->handle = nullptr;
        }
}

void EventFileWriter::WriteLine(File& file, const std::string& text) {
    if (file.failed) {
        std::lock_guard lock(mutex_);
        ++dropped_;
        return;
    }
    if (!file.handle && !Open(file)) return;
    const std::uint64_t length = text.size() + 1;
    if (file.size > 0 && file.size + length > options_.maxFileBytes) {
        RollOver(file);
        if (!file.handle) return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file.handle) != text.size() ||
        std::fputc('\n', file.handle) == EOF) {
        Fail(file, std::strerror(errno));
        return;
    }
    file.size += length;
}

bool EventFileWriter::Open(File& file) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Read and append: a file cut off in the middle of a line (the game was killed) is first
    // given the missing line break, so the next line stays a line of its own.
    file.handle = std::fopen(file.path.c_str(), "a+b");
    if (!file.handle) {
        Fail(file, std::strerror(errno));
        return false;
    }
    std::fseek(file.handle, 0, SEEK_END);
    long size = std::ftell(file.handle);
    file.size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    if (file.size > 0 && std::fseek(file.handle, -1, SEEK_END) == 0 &&
        std::fgetc(file.handle) != '\n') {
        std::fseek(file.handle, 0, SEEK_END);
        std::fputc('\n', file.handle);
        ++file.size;
    }
    std::fseek(file.handle, 0, SEEK_END);
    return true;
}

void EventFileWriter::RollOver(File& file) {
    std::fclose(file.handle);
    file.handle = nullptr;
    std::error_code ec;
    fs::rename(file.path, file.path + ".1", ec);
    if (ec) {
        // The older file could not take its place: start over in this one, so the disk use
        // stays bounded even so.
        Engine::Log::Error("[EventFileWriter] Cannot roll over " + file.path + ": " + ec.message());
        fs::remove(file.path, ec);
    }
    file.size = 0;
    Open(file);
}

void EventFileWriter::Fail(File& file, const std::string& why) {
    Engine::Log::Error("[EventFileWriter] Cannot write " + file.path + ": " + why +
                       "; its events are dropped");
    if (file.handle) {
        std::fclose(file.handle);
        file.handle = nullptr;
    }
    file.failed = true;
    std::lock_guard lock(mutex_);
    ++dropped_;
}

}  // namespace Platform::Analytics

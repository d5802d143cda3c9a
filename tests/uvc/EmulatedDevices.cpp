/*
 * Puts itself between the program and the C library, so that calls on registered video nodes are
 * answered inside the process. A path is looked up in the registry when it is opened or examined.
 * The open file it yields is then stored under its descriptor number, where ioctl, mmap, dup and
 * close find it again. An atomic flag per descriptor and a count of nodes let unrelated calls pass
 * without taking the lock. The registry lock covers the two maps alone and is released before a
 * node is called, since a node has its own lock and may block in a dequeue.
 */
#include "EmulatedDevices.h"

#include "EmulatedNode.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace {

using File = EmulatedNode::File;

// Descriptors above this pass through unexamined.
const int TrackedDescriptors = 4096;
// Static storage starts as false before any constructor runs, so calls made during start-up pass
// straight through. A flag is true while the registry's files map holds an entry for that number;
// both change under the registry lock.
std::atomic<bool> emulated[TrackedDescriptors];
// Equals the number of entries in the registry's nodes map. At zero, path lookups end before
// touching the lock.
std::atomic<int> registeredNodes{0};

struct Registry
{
    std::mutex lock;
    std::map<std::string, std::shared_ptr<EmulatedNode>> nodes;
    // Descriptors made with dup() hold the same File here, so it lives until the last of them is
    // closed and no call is still using it.
    std::unordered_map<int, std::shared_ptr<File>> files;
};

// Never destroyed: system calls go on while the process exits.
Registry &registry()
{
    static Registry *instance = new Registry;
    return *instance;
}

// RTLD_NEXT searches the libraries after this one, so the C library's function is found instead of
// the one defined below, which would call itself.
template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// The path must match a registered one exactly; the prefix test merely spares other paths the
// lock. An unregistered /dev/video path gives null and goes on to the C library.
std::shared_ptr<EmulatedNode> nodeAt(const char *path)
{
    if (registeredNodes.load(std::memory_order_acquire) == 0 || !path ||
        std::strncmp(path, "/dev/video", 10) != 0)
        return nullptr;
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const auto at = r.nodes.find(path);
    return at == r.nodes.end() ? nullptr : at->second;
}

// Returns a counted reference, so the File outlives the system call using it even if another
// thread closes the descriptor meanwhile.
std::shared_ptr<File> fileOf(int fd)
{
    if (fd < 0 || fd >= TrackedDescriptors || !emulated[fd].load(std::memory_order_acquire))
        return nullptr;
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    const auto at = r.files.find(fd);
    return at == r.files.end() ? nullptr : at->second;
}

int track(int fd, const std::shared_ptr<File> &file)
{
    // The flag array has no place for this number, so the descriptor is given back and the call
    // fails as if the process had run out of descriptors.
    if (fd >= TrackedDescriptors) {
        next<int (*)(int)>("close")(fd);
        errno = EMFILE;
        return -1;
    }
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    r.files[fd] = file;
    // Set once the entry is in the map, so a thread that sees the flag also finds the File.
    emulated[fd].store(true, std::memory_order_release);
    return fd;
}

int openNode(const std::shared_ptr<EmulatedNode> &node, int flags)
{
    int error = 0;
    const std::shared_ptr<File> file = node->open(flags, &error);
    if (!file) {
        errno = error;
        return -1;
    }
    return track(file->descriptor, file);
}

// Turns the node's convention into the C library's: -EINVAL becomes a return of -1 with errno set
// to EINVAL, while zero and positive results pass unchanged.
int failed(int result)
{
    if (result >= 0)
        return result;
    errno = -result;
    return -1;
}

// The mode is fetched from the variable arguments when the flags call for one; reading an argument
// that was not passed is undefined. The caller may do nothing more with its va_list than end it.
mode_t modeArgument(int flags, va_list arguments)
{
    return flags & (O_CREAT | O_TMPFILE) ? mode_t(va_arg(arguments, int)) : 0;
}

template <typename Stat> int statNode(const EmulatedNode &node, Stat *buffer)
{
    std::memset(buffer, 0, sizeof *buffer);
    buffer->st_mode = S_IFCHR | 0660;
    buffer->st_nlink = 1;
    // 81 is the major number of Video4Linux devices on Linux, so a node with index 2 shows up as
    // character device 81:2.
    buffer->st_rdev = makedev(81, unsigned(node.index()));
    buffer->st_blksize = 4096;
    return 0;
}

void *mapNode(File &file, void *address, size_t length, int protection, int flags, off_t offset)
{
    int error = 0;
    void *mapped = file.node->mmap(address, length, protection, flags, offset, &error);
    // When the node refuses, its error goes to errno. When the underlying mapping itself fails,
    // error stays 0 and the errno of that call is kept.
    if (error)
        errno = error;
    return mapped;
}

} // namespace

void EmulatedDevices::add(const std::shared_ptr<EmulatedNode> &node)
{
    Registry &r = registry();
    const std::lock_guard<std::mutex> hold(r.lock);
    // A path already taken keeps its first node, and the count is left alone so that it still
    // matches the map.
    if (r.nodes.emplace(node->path(), node).second)
        registeredNodes.fetch_add(1, std::memory_order_release);
}

void EmulatedDevices::remove(const std::string &path)
{
    std::shared_ptr<EmulatedNode> node;
    {
        Registry &r = registry();
        const std::lock_guard<std::mutex> hold(r.lock);
        const auto at = r.nodes.find(path);
        if (at == r.nodes.end())
            return;
        node = at->second;
        r.nodes.erase(at);
        registeredNodes.fetch_sub(1, std::memory_order_release);
    }
    // Done after the registry lock is released, since unplug() takes the node's lock. The local
    // reference keeps the node alive until then, even with no file open on it.
    node->unplug();
}

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return openNode(node, flags);
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return openNode(node, flags);
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int directory, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    // Registered paths are absolute, and for an absolute path openat ignores the directory, so it
    // plays no part here.
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return openNode(node, flags);
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    return real(directory, path, flags, mode);
}

int openat64(int directory, const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return openNode(node, flags);
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    return real(directory, path, flags, mode);
}

int stat(const char *path, struct stat *buffer) noexcept
{
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return statNode(*node, buffer);
    static const auto real = next<int (*)(const char *, struct stat *)>("stat");
    return real(path, buffer);
}

int stat64(const char *path, struct stat64 *buffer) noexcept
{
    if (const std::shared_ptr<EmulatedNode> node = nodeAt(path))
        return statNode(*node, buffer);
    static const auto real = next<int (*)(const char *, struct stat64 *)>("stat64");
    return real(path, buffer);
}

int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void *argument = va_arg(arguments, void *);
    va_end(arguments);
    if (const std::shared_ptr<File> file = fileOf(fd))
        return failed(file->node->ioctl(*file, request, argument));
    static const auto real = next<int (*)(int, unsigned long, ...)>("ioctl");
    return real(fd, request, argument);
}

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset) noexcept
{
    // Anonymous mappings pass -1 as the descriptor, which fileOf() turns down at once. The node's
    // own mapping of its memfd comes through here too and goes on to the C library, as that
    // descriptor is not tracked.
    if (const std::shared_ptr<File> file = fileOf(fd))
        return mapNode(*file, address, length, protection, flags, offset);
    static const auto real = next<void *(*)(void *, size_t, int, int, int, off_t)>("mmap");
    return real(address, length, protection, flags, fd, offset);
}

void *mmap64(void *address, size_t length, int protection, int flags, int fd,
             off64_t offset) noexcept
{
    if (const std::shared_ptr<File> file = fileOf(fd))
        return mapNode(*file, address, length, protection, flags, off_t(offset));
    static const auto real = next<void *(*)(void *, size_t, int, int, int, off64_t)>("mmap64");
    return real(address, length, protection, flags, fd, offset);
}

// The copy is a real duplicate of the socket, so poll() works on it as well. It shares the File,
// and with it the non-blocking mode and the ownership of buffers.
int dup(int fd) noexcept
{
    static const auto real = next<int (*)(int)>("dup");
    const int copy = real(fd);
    if (copy >= 0) {
        if (const std::shared_ptr<File> file = fileOf(fd))
            return track(copy, file);
    }
    return copy;
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    if (fd < 0 || fd >= TrackedDescriptors || !emulated[fd].load(std::memory_order_acquire))
        return real(fd);
    // Declared outside the block so that a last reference is dropped after the registry lock is
    // released; the File's destructor takes the node's lock.
    std::shared_ptr<File> file;
    {
        Registry &r = registry();
        const std::lock_guard<std::mutex> hold(r.lock);
        const auto at = r.files.find(fd);
        if (at != r.files.end()) {
            file = std::move(at->second);
            r.files.erase(at);
        }
        // Entry and flag go before the real close frees the number. Otherwise another thread could
        // be given the same number and have its new entry wiped out.
        emulated[fd].store(false, std::memory_order_release);
    }
    // The file description ends with its last descriptor, after the descriptor is gone.
    return real(fd);
}

} // extern "C"

/*
 * Takes a card's lock. It opens the top folder and tries flock without waiting, exclusive for a
 * write and shared for a check; the open descriptor moves into the CardLock, and the lock lasts as
 * long as that descriptor.
 */
#include "core/cardcheck/CardLock.h"

#include "core/files/FolderAt.h"
#include "core/files/WriteResult.h"

#include <cerrno>
#include <sys/file.h>

namespace vexa {

CardLock LockCard(const std::filesystem::path& card, CardLockKind kind) {
    CardLock lock;
    UniqueFd folder = OpenFolder(card);
    if (!folder) {
        lock.problem = WriteResult::fromError(errno, card).message;
        return lock;
    }
    const int operation = (kind == CardLockKind::Write ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result = 0;
    // The call is retried only when a signal interrupts it; EWOULDBLOCK means another holder and
    // is reported as busy.
    do
        result = ::flock(folder.get(), operation);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        lock.busy = errno == EWOULDBLOCK;
        lock.problem = lock.busy ? "カード「" + card.string() +
                                       "」には別の書き込みか確認が進んでいます。終わってからもう一度行ってください。"
                                 : WriteResult::fromError(errno, card).message;
        return lock;
    }
    lock.folder = std::move(folder);
    return lock;
}

}  // namespace vexa

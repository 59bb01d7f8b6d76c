#include "MessageQueue.h"

#include <QThread>

CMessageQueue::CMessageQueue(ShowFunc show, AskFunc ask, QObject* parent)
    : QObject(parent), show_(std::move(show)), ask_(std::move(ask)) {}

CMessageQueue::~CMessageQueue() {
    Close();
}

void CMessageQueue::SetBoxes(ShowFunc show, AskFunc ask) {
    show_ = std::move(show);
    ask_ = std::move(ask);
}

void CMessageQueue::SetWarningBox(ShowFunc warn) {
    warn_ = std::move(warn);
}

void CMessageQueue::Post(const QString& text) {
    Enqueue({text, nullptr});
}

void CMessageQueue::PostWarning(const QString& text) {
    Enqueue({text, nullptr, true});
}

bool CMessageQueue::Ask(const QString& text) {
    auto answer = std::make_shared<ST_ANSWER>();
    if (QThread::currentThread() == thread()) {
        // The window thread cannot wait for itself: what is queued goes first,
        // then the question, at once.
        {
            std::lock_guard lock(mutex_);
            if (closed_)
                return false;
            pending_.push_back({text, answer});
        }
        ShowPending();
        std::lock_guard lock(mutex_);
        if (!answer->given) {
            // Asked from inside an open box: the box under it cannot close
            // before this returns, so the question is asked on top of it.
            std::erase_if(pending_, [&](const ST_ENTRY& entry) { return entry.answer == answer; });
            if (closed_)
                return false;
        } else {
            return answer->yes;
        }
    } else {
        Enqueue({text, answer});
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [&] { return answer->given || closed_; });
        return answer->given && answer->yes;
    }
    return ask_ && ask_(text);
}

void CMessageQueue::Enqueue(ST_ENTRY entry) {
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        pending_.push_back(std::move(entry));
    }
    QMetaObject::invokeMethod(this, &CMessageQueue::ShowPending, Qt::QueuedConnection);
}

void CMessageQueue::ShowPending() {
    for (;;) {
        ST_ENTRY entry;
        {
            std::lock_guard lock(mutex_);
            // One box at a time: a box opened from inside another one's event
            // loop would lie on top of it and be read first.
            if (showing_ || closed_ || pending_.empty())
                return;
            entry = std::move(pending_.front());
            pending_.pop_front();
            showing_ = true;
        }
        bool yes = false;
        if (entry.answer)
            yes = ask_ && ask_(entry.text);
        else if (entry.warning && warn_)
            warn_(entry.text);
        else if (show_)
            show_(entry.text);
        {
            std::lock_guard lock(mutex_);
            showing_ = false;
        }
        if (entry.answer)
            Answer(entry.answer, yes);
    }
}

void CMessageQueue::Answer(const std::shared_ptr<ST_ANSWER>& answer, bool yes) {
    {
        std::lock_guard lock(mutex_);
        answer->given = true;
        answer->yes = yes && !closed_;
    }
    answered_.notify_all();
}

void CMessageQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        pending_.clear();
    }
    answered_.notify_all();
}

bool CMessageQueue::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

int CMessageQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pending_.size()) + (showing_ ? 1 : 0);
}

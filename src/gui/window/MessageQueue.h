// CMessageQueue: the one queue of the window's message boxes and questions.
// Every box a job asks for is shown after the boxes before it have been
// closed, in the order they were asked for; a job that asks a question waits
// for its answer. Closing the queue (the window closes) answers every pending
// question "no" and drops the messages not yet shown.
//
// The queue lives on the window thread; Post and Ask may be called from any
// thread, everything else on the window thread only.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CMessageQueue : public QObject {
    Q_OBJECT
public:
    using ShowFunc = std::function<void(const QString& text)>;
    using AskFunc = std::function<bool(const QString& text)>;

    CMessageQueue(ShowFunc show, AskFunc ask, QObject* parent = nullptr);
    ~CMessageQueue() override;

    void SetBoxes(ShowFunc show, AskFunc ask);
    // The box of a message that says something went wrong; the plain box without it.
    void SetWarningBox(ShowFunc warn);

    // Any thread: the message is shown once everything queued before it was.
    void Post(const QString& text);
    void PostWarning(const QString& text);
    // Any thread: the question is asked once everything queued before it was
    // answered or shown. Off the window thread the caller waits for the answer;
    // on it, what is queued is shown first and the question asked at once.
    // "No" once the queue is closed.
    bool Ask(const QString& text);

    // Answers every pending question "no"; nothing further is shown.
    void Close();
    bool IsClosed() const;
    // Boxes waiting or open (for tests and the window's own checks).
    int PendingCount() const;

private:
    struct ST_ANSWER {
        bool given = false;
        bool yes = false;
    };
    struct ST_ENTRY {
        QString text;
        std::shared_ptr<ST_ANSWER> answer; // null for a message
        bool warning = false;
    };

    void Enqueue(ST_ENTRY entry);
    // Window thread: shows the queued boxes one after another.
    void ShowPending();
    void Answer(const std::shared_ptr<ST_ANSWER>& answer, bool yes);

    ShowFunc show_;
    ShowFunc warn_;
    AskFunc ask_;

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<ST_ENTRY> pending_;
    bool showing_ = false; // a box is open (the window thread is inside it)
    bool closed_ = false;
};

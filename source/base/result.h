#pragma once

#include <QString>

#include <optional>
#include <utility>

// How the frame source reports failure: an operation that can fail gives back a Result,
// which holds either its value or the sentence that says why it failed, as the user reads
// it. Result<void> is done or failed with nothing else to give.
//
//   Result<Frames> Read(...);           if (!Got) return Failure(Got.Why());
//   return Failure(QStringLiteral("The file ended."));

// The reason an operation failed; converts into a failed Result of any type.
struct Failure {
    explicit Failure(QString Reason) : Why(std::move(Reason)) {}
    QString Why;
};

template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T Got) : Held(std::move(Got)) {}
    Result(Failure Failed) : Reason(std::move(Failed.Why)) {}

    bool Ok() const { return Held.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    const T &Value() const & { return *Held; }
    T &Value() & { return *Held; }
    T &&Value() && { return std::move(*Held); }
    const T *operator->() const { return &*Held; }
    T *operator->() { return &*Held; }

    // Empty when Ok().
    const QString &Why() const { return Reason; }

private:
    std::optional<T> Held;
    QString Reason;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure Failed) : Failed(true), Reason(std::move(Failed.Why)) {}

    bool Ok() const { return !Failed; }
    explicit operator bool() const { return Ok(); }
    const QString &Why() const { return Reason; }

private:
    bool Failed = false;
    QString Reason;
};

// The done Result<void>, where a plain `return {};` reads less clearly.
inline Result<void> Done()
{
    return {};
}

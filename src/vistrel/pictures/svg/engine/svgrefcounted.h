// Copyright (c) Vistrel developers
#pragma once
#include <QtGlobal>

#include <utility>

namespace vsvg {

/// Base of the engine's objects that nodes, the document and the reader share: style properties
/// and SVG fonts. The object deletes itself when its last reference is dropped.
class QSvgRefCounted
{
public:
    QSvgRefCounted() = default;
    QSvgRefCounted(const QSvgRefCounted &) = delete;
    QSvgRefCounted &operator=(const QSvgRefCounted &) = delete;
    virtual ~QSvgRefCounted() = default;

    void ref() { ++m_refCount; }
    void deref()
    {
        Q_ASSERT(m_refCount > 0);
        if (--m_refCount == 0)
            delete this;
    }
    int refCount() const { return m_refCount; }

private:
    int m_refCount = 0;
};

/// A pointer that holds one reference on a QSvgRefCounted object.
template<typename T>
class QSvgRefPtr
{
public:
    QSvgRefPtr() = default;
    QSvgRefPtr(T *object) : m_object(object) { take(); }       // NOLINT: implicit like a pointer
    QSvgRefPtr(const QSvgRefPtr &other) : m_object(other.m_object) { take(); }
    QSvgRefPtr(QSvgRefPtr &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~QSvgRefPtr() { drop(); }

    QSvgRefPtr &operator=(QSvgRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    T &operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    void take()
    {
        if (m_object)
            m_object->ref();
    }
    void drop()
    {
        if (m_object)
            m_object->deref();
    }

    T *m_object = nullptr;
};

} // namespace vsvg

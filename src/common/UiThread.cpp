/*
 * Hands work to the thread that owns the application object and blocks until that thread has run
 * it, so worker threads can use dialogs and other main-thread services. OnUiThread either runs the
 * work at once or queues it and waits. onUi wraps that to carry a return value back.
 * TUiThreadPrompts forwards each prompt call through onUi to whatever prompts() returns at the
 * moment of the call.
 */
#include "common/UiThread.h"

#include <QCoreApplication>
#include <QThread>

void OnUiThread(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  // With no application object there is no event loop to queue to. A blocking queued call from the
  // main thread onto itself would wait forever. In both cases the work runs directly.
  if (!app || QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  // BlockingQueuedConnection returns only after the main thread has run the work, which is what
  // lets callers capture their locals by reference.
  QMetaObject::invokeMethod(app, work, Qt::BlockingQueuedConnection);
}

namespace {

template <class Call>
auto onUi(Call call) {
  // The result type must be default-constructible; the main thread overwrites the value before
  // this function returns.
  decltype(call()) result{};
  OnUiThread([&] { result = call(); });
  return result;
}

class TUiThreadPrompts : public UserPrompts {
 public:
  MsgButton message(MsgType type, const QString& title, const QString& text, MsgButtons buttons,
                    MsgButton defaultButton) override {
    return onUi([&] { return prompts().message(type, title, text, buttons, defaultButton); });
  }
  std::optional<QString> inputString(const QString& caption, const QString& prompt, const QString& text,
                                     bool password) override {
    return onUi([&] { return prompts().inputString(caption, prompt, text, password); });
  }
  std::optional<int> inputCombo(const QString& caption, const QString& prompt, const QStringList& items) override {
    return onUi([&] { return prompts().inputCombo(caption, prompt, items); });
  }
  std::optional<QString> inputMemo(const QString& caption, const QString& prompt, const QString& text,
                                   bool wordWrap) override {
    return onUi([&] { return prompts().inputMemo(caption, prompt, text, wordWrap); });
  }
  std::optional<QRect> inputFramePix(const QString& caption, const QString& prompt, const QRect& frame) override {
    return onUi([&] { return prompts().inputFramePix(caption, prompt, frame); });
  }
  QString selectFolder(const QString& title, const QString& startDir) override {
    return onUi([&] { return prompts().selectFolder(title, startDir); });
  }
  QString openFile(const QString& title, const QString& startDir, const QString& filter) override {
    return onUi([&] { return prompts().openFile(title, startDir, filter); });
  }
  QStringList openFiles(const QString& title, const QString& startDir, const QString& filter) override {
    return onUi([&] { return prompts().openFiles(title, startDir, filter); });
  }
  QString saveFile(const QString& title, const QString& startDir, const QString& filter) override {
    return onUi([&] { return prompts().saveFile(title, startDir, filter); });
  }
  void setClipboard(const QString& text) override {
    OnUiThread([&] { prompts().setClipboard(text); });
  }
  void setCursor(AppCursor cursor) override {
    OnUiThread([&] { prompts().setCursor(cursor); });
  }
};

}  // namespace

UserPrompts& UiThreadPrompts() {
  // There is one forwarding instance for the whole run. It holds no state of its own, so every
  // thread shares it.
  static TUiThreadPrompts forwarding;
  return forwarding;
}

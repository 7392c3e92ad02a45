/*
 * On its first frame takes the waiting notice and opens the panel only if there is text; otherwise
 * Message and Panel stay as they were.
 */
#include "frontend/notice_panel.h"

#include "state/player_notice.h"

ENGINE_REGISTER(NoticePanel)

void NoticePanel::bind(eng::Binder<NoticePanel>& b) {
  b.field("Panel", &NoticePanel::Panel);
  b.field("Message", &NoticePanel::Message);
  b.method("Close", &NoticePanel::Close);
}

void NoticePanel::onFirstFrame() {
  std::string message = PlayerNotice::take();
  if (message.empty()) return;
  Message->text = std::move(message);
  Panel->setActive(true);
}

void NoticePanel::Close() {
  Panel->setActive(false);
}

/*
 * Lends a pooled label out for one flight: it is taken from the front, set to the start height,
 * faded and raised, and the end of the rise puts it back at the rear. A label in flight is
 * therefore absent from the pool, so a sixth request while five are up shows nothing.
 */
#include "player/PlusStack.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gemshaft {

namespace {
constexpr int kLabels = 5;
constexpr float kFadeTime = 1.9f;
constexpr float kRiseTime = 2.0f;

template <class T>
T* OnChild(GameObject& label, int child) {
  if (label.transform().childCount() <= child) return nullptr;
  return label.transform().GetChild(child)->gameObject().GetComponent<T>();
}
}  // namespace

void PlusStack::Awake() {
  Initialize(kLabels);
}

void PlusStack::OpenPlusStackUI(std::string_view /*tag*/) {
  Ref<GameObject> label;
  // References that no longer hold an object are dropped on the way to the first usable label.
  while (!label && !pool.empty()) {
    label = pool.front();
    pool.erase(pool.begin());
  }
  if (!label) return;
  float from = startingPoint ? startingPoint->transform().position().y : 0.0f;
  float to = endingPoint ? endingPoint->transform().position().y : from;
  label->transform().SetLocalPosition(Vector3(0, from, 0));
  Text* text = OnChild<Text>(*label, 0);
  Image* image = OnChild<Image>(*label, 1);
  if (image != nullptr) image->sprite = stackImage;
  label->SetActive(true);
  Tweens& tweens = runtime().tweens();
  if (text != nullptr) tweens.Fade(*text, 0, kFadeTime);
  if (image != nullptr) tweens.Fade(*image, 0, kFadeTime);
  tweens.LocalMove(label->transform(), Vector3(0, to, 0), kRiseTime).OnComplete([self = Ref<PlusStack>(this), label] {
    label->SetActive(false);
    if (self) self->pool.push_back(label);
    // The fade left alpha at 0; without this reset the label would be invisible on its next
    // flight.
    if (Text* t = OnChild<Text>(*label, 0)) t->color.a = 1;
    if (Image* i = OnChild<Image>(*label, 1)) i->color.a = 1;
  });
}

}  // namespace gemshaft

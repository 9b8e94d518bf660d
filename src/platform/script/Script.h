// The play-script language that drives both hosts and the scenario tests: one command a line, '#' comments.
//   wait 2.5 | stick X Y | release | walk-to TARGET [R] | tap TARGET
//   set-save KEY int|float|string VALUE | expect-save KEY OP VALUE | expect TARGET.Component.field OP VALUE
//   send TARGET OPERATION (calls a named operation on the target's components, as an animation event does)
//   (TARGET.GameObject.active: whether the object shows, with all its parents active)
// and what a recorded session is written in: seed N | clock ISO-8601-UTC [HOURS] | screen W H | frames N S |
//   finger down|move|up X Y [ID] | key down|up KEY | back | pause on|off (the game goes to the background and back)
// TARGET is an object path ("Workshop/RingMaker"), name:NAME or tag:NAME, optionally with @PATH to choose the one
// under that path. OP is one of == != < <= > >=.
#pragma once

#include <string>
#include <vector>

namespace gemshaft::script {

enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Target {
  enum class Kind { Path, Name, Tag };
  Kind kind = Kind::Path;
  std::string value;
  std::string within;  // the @PATH part, empty when absent
  std::string text;    // as written, for messages
};

struct Command {
  enum class Kind {
    Wait,
    Stick,
    Release,
    WalkTo,
    Tap,
    SetSave,
    ExpectSave,
    Expect,
    Send,
    Seed,    // set-up, read by the host before the game starts
    Clock,   // set-up, read by the host before the game starts
    Screen,  // the screen's size in pixels from the next frame on
    Frames,  // the next `count` frames last `number` seconds each
    Finger,  // a pointer event at (x, y) pixels: key is down, move or up; count is the pointer id
    Key,     // key is down or up, value the key's name
    Back,
    Pause,  // key is on (to the background: minimised, hidden) or off (back in front)
  };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;    // the line as written, for messages
  double number = 0;   // wait seconds, walk-to radius, frame seconds, clock offset hours
  int count = 0;       // frames, pointer id
  float x = 0, y = 0;  // stick axes, finger pixels, screen width and height
  Target target;
  std::string key;        // save key; for expect: the component name; finger and key: down, move or up
  std::string field;      // expect: the field name; send: the operation
  std::string valueType;  // set-save: int, float or string
  std::string value;      // also the seed, the clock's moment and the key's name
  Op op = Op::Equal;
};

// Parses a whole script. Every malformed line adds "<name>:<line>: <problem>" to `errors`.
std::vector<Command> Parse(const std::string& text, const std::string& name, std::vector<std::string>& errors);

// Reads and parses a script file; a file that cannot be read adds "cannot read the script <path>" to `errors`.
std::vector<Command> ParseFile(const std::string& path, std::vector<std::string>& errors);

const char* OpText(Op op);
// The names `key down|up` takes, in KeyCode order: W A S D Up Left Down Right.
const char* KeyName(int keyCode);
// Compares two values as numbers when both parse as numbers, else as text (only == and != then).
bool Compare(const std::string& actual, Op op, const std::string& expected);

}  // namespace gemshaft::script

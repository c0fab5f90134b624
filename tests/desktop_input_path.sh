#!/bin/sh
# Fails when a file of the window's views calls a handler of the model itself:
# the views turn Qt's events into journal actions for the program's one input
# path (program/input_path.h), which records them and then performs them. Only
# the files that put the program together (desktop_program.cpp, the replay)
# wire the model.
status=0
for f in desktop/*.cpp desktop/*.h; do
    case "$f" in
        desktop/desktop_program.cpp | desktop/desktop_program.h | desktop/desktop_replay.cpp) continue ;;
    esac
    # The model's own handlers and events.
    if grep -nE '\.(click|doubleClick|type|leave|press|tick|setValue)\(|[^a-zA-Z_]fire\(' "$f" |
        grep -vE '^[0-9]+: *(//|///)'; then
        echo "$f: a view calls a handler of the model; hand the input to the input path instead"
        status=1
    fi
    # The program's and the subsystems' functions, but for what only reads.
    if grep -noE '(program|interventions|scenario|focus|sim|physics)::[a-z][A-Za-z]*\(' "$f" |
        grep -vE '::(bodyTip|windowTitle|pauseMark|iterationDue|clampRow|bodiesNamed|bodyEntry|selectionPlace)\($'; then
        echo "$f: a view calls into the model; hand the input to the input path instead"
        status=1
    fi
done
exit $status

#!/bin/sh
# Prints, for each code folder, the other folders its files include, and the
# files behind each arrow when asked with -v. A layering check for reviews.
cd "$(dirname "$0")/.." || exit 1
for d in platform store printing app editors dialogs registers prescriptions mail; do
    cele=$(grep -rhoE '#include "[a-z]+/' "$d" --include='*.cpp' --include='*.h' \
           | sed -E 's/#include "([a-z]+)\//\1/' | sort -u | grep -vx "$d" | tr '\n' ' ')
    echo "$d -> ${cele:-(nothing)}"
    if [ "$1" = "-v" ]; then
        for c in $cele; do
            grep -rlE "#include \"$c/" "$d" --include='*.cpp' --include='*.h' | sed "s/^/    [$c] /"
        done
    fi
done

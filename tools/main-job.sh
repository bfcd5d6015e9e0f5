#!/usr/bin/env bash
# The main job: installs what is missing, builds the plug-in in Release, installs the
# VST3 bundle into ~/.vst3, the LV2 bundle into ~/.lv2 and the Standalone app beside the
# build, then renders the demo phrase through the installed bundles to WAV files and says
# where they are.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-release"
out="$root/out"

"$root/tools/install-deps.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)" --target VelloqOmbrix_VST3 VelloqOmbrix_LV2 VelloqOmbrix_Standalone ombrix-render

artefacts="$build/VelloqOmbrix_artefacts/Release"
vst3_dir="${HOME}/.vst3"
mkdir -p "$vst3_dir"
rm -rf "$vst3_dir/Velloq Ombrix.vst3"
cp -R "$artefacts/VST3/Velloq Ombrix.vst3" "$vst3_dir/"
lv2_dir="${HOME}/.lv2"
mkdir -p "$lv2_dir"
rm -rf "$lv2_dir/Velloq Ombrix.lv2"
cp -R "$artefacts/LV2/Velloq Ombrix.lv2" "$lv2_dir/"
mkdir -p "$build/bin"
cp "$artefacts/Standalone/Velloq Ombrix" "$build/bin/velloq-ombrix"

render="$build/tools/render/ombrix-render"
bundle="$vst3_dir/Velloq Ombrix.vst3"
mkdir -p "$out"
"$render" --plugin "$bundle" --out "$out/demo.wav" > /dev/null
"$render" --plugin "$bundle" --all-insects "$out/insects" > /dev/null
lv2_bundle="$lv2_dir/Velloq Ombrix.lv2"
"$render" --plugin "$lv2_bundle" --out "$out/demo-lv2.wav" > /dev/null

# Pictures of the editor window (it needs a display: a virtual one where there is none).
cmake --build "$build" --parallel "$(nproc)" --target ombrix-editor-shots
shots="$build/tools/editor-shots/ombrix-editor-shots"
if [ -n "${DISPLAY:-}" ]; then
    "$shots" "$out/editor" > /dev/null
else
    xvfb-run -a -s "-screen 0 1920x1200x24" "$shots" "$out/editor" > /dev/null
fi

echo
echo "VST3 plug-in:   $bundle"
echo "LV2 plug-in:    $lv2_bundle"
echo "Standalone app: $build/bin/velloq-ombrix"
echo "Demo renders:   $out/demo.wav (VST3), $out/demo-lv2.wav (LV2)"
echo "                $out/insects/ (one WAV per insect)"
echo "Editor pictures: $out/editor/"

# SPDX-License-Identifier: MIT
# bash completion for lumiq-cli                              -*- shell-script -*-
# Installed as share/bash-completion/completions/lumiq-cli; needs nothing but
# bash itself.

# Sets COMPREPLY to the folders and the files matching $1 that begin with $2.
# $1 lists lower-case extensions separated by "|", or is empty for any file.
_lumiq_cli_files()
{
    local extensions=$1 cur=$2 path lower
    local -a found
    mapfile -t found < <(compgen -f -- "$cur")
    COMPREPLY=()
    for path in "${found[@]}"; do
        if [[ -z $extensions || -d $path ]]; then
            COMPREPLY+=("$path")
            continue
        fi
        lower=${path,,}
        [[ "|$extensions|" == *"|${lower##*.}|"* && $lower == *.* ]] && COMPREPLY+=("$path")
    done
    # Folders get their slash, names with spaces stay one word. Outside of an
    # interactive completion (the tests) compopt refuses; that is harmless.
    compopt -o filenames 2>/dev/null
    return 0
}

_lumiq_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="export-bin export-header export-index export download-pictures download-font download-sounds resize ports show unpack"
    local pictures="jpg|jpeg|bmp|png|gif"
    COMPREPLY=()

    # `--lang zh|en` (or --lang=zh|en) may come before the command.
    local first=1
    if [[ ${COMP_WORDS[1]} == --lang ]]; then
        first=3
    elif [[ ${COMP_WORDS[1]} == --lang=* ]]; then
        first=2
    fi
    if ((COMP_CWORD == 2 && first == 3)); then
        COMPREPLY=($(compgen -W "zh en" -- "$cur"))
        return 0
    fi
    if ((COMP_CWORD == first)); then
        local leading="help --help --version"
        ((first == 1)) && leading+=" --lang"
        COMPREPLY=($(compgen -W "$commands $leading" -- "$cur"))
        return 0
    fi
    local command=${COMP_WORDS[first]}
    if [[ $command == help ]]; then
        ((COMP_CWORD == first + 1)) && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return 0
    fi

    # The value of the option before the cursor.
    case $prev in
        --depth)
            COMPREPLY=($(compgen -W "16 24" -- "$cur"))
            return 0
            ;;
        --format)
            COMPREPLY=($(compgen -W "rgb565 rgb888 bgr565 bgr888 rgb666 rgb555 rgb444 rgb332 argb1555 argb4444 argb8565 argb8888 l8 a8 mono mono-pages i1 i2 i4 i8" -- "$cur"))
            return 0
            ;;
        --dither)
            COMPREPLY=($(compgen -W "none diffusion ordered" -- "$cur"))
            return 0
            ;;
        --byte-order)
            COMPREPLY=($(compgen -W "little big" -- "$cur"))
            return 0
            ;;
        --style)
            COMPREPLY=($(compgen -W "plain firmware" -- "$cur"))
            return 0
            ;;
        --type)
            COMPREPLY=($(compgen -W "uint8_t uint16_t uint32_t" -- "$cur"))
            return 0
            ;;
        --section | --align)
            return 0
            ;;
        --rotate)
            COMPREPLY=($(compgen -W "0 90 180 270" -- "$cur"))
            return 0
            ;;
        --mirror)
            COMPREPLY=($(compgen -W "none horizontal vertical" -- "$cur"))
            return 0
            ;;
        --baud)
            COMPREPLY=($(compgen -W "1200 2400 4800 9600 19200" -- "$cur"))
            return 0
            ;;
        --port)
            # The ports the program itself offers; a path typed by hand (a
            # pseudo-terminal, say) completes as a file.
            local program=${COMP_WORDS[0]} IFS=$'\n'
            [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
            COMPREPLY=($(compgen -W "$("$program" ports 2>/dev/null)" -- "$cur"))
            ((${#COMPREPLY[@]})) || _lumiq_cli_files "" "$cur"
            return 0
            ;;
        --width | --height | --background)
            return 0
            ;;
        -o | --output | --list | --index | --bin | --header)
            _lumiq_cli_files "" "$cur"
            return 0
            ;;
    esac

    # operands: the extensions of the files the command reads, "*" for any
    # file, empty for none.
    local options operands
    case $command in
        export-bin)
            options="--depth --format -o --output --list --dither --background --byte-order --rotate --mirror --auto-orient --strict --quiet"
            operands=$pictures
            ;;
        export-header)
            options="--depth --format -o --output --list --dither --background --byte-order --rotate --mirror --auto-orient --style --type --section --align --strict --quiet"
            operands=$pictures
            ;;
        export)
            options="--depth --format --bin --header --index --list --dither --background --byte-order --rotate --mirror --auto-orient --style --type --section --align --strict --quiet"
            operands=$pictures
            ;;
        export-index)
            options="--depth --format -o --output --list --rotate --mirror --auto-orient --strict --quiet"
            operands=$pictures
            ;;
        download-pictures)
            options="--depth --index --list --dither --background --rotate --mirror --auto-orient --strict --quiet"
            operands=$pictures
            ;;
        unpack)
            options="--depth --format --byte-order --index --flash -o --output --quiet"
            operands="*"
            ;;
        download-sounds)
            options="--index --strict --quiet"
            operands=wav
            ;;
        download-font)
            options="--quiet"
            operands=xml
            ;;
        resize)
            options="--width --height --crop --stretch --keep-aspect --no-trash --strict --quiet"
            operands=$pictures
            ;;
        show)
            options="--port --baud --write-timeout --quiet"
            ;;
        ports)
            options="--quiet"
            ;;
        *) return 0 ;;
    esac

    # After "--" every word is an operand.
    local i options_ended=
    for ((i = first + 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && options_ended=1
    done
    if [[ -z $options_ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    elif [[ $operands == "*" ]]; then
        _lumiq_cli_files "" "$cur"
    elif [[ -n $operands ]]; then
        _lumiq_cli_files "$operands" "$cur"
    fi
    return 0
}
complete -F _lumiq_cli lumiq-cli

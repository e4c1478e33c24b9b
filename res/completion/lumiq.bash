# SPDX-License-Identifier: MIT
# bash completion for lumiq                                  -*- shell-script -*-
# Installed as share/bash-completion/completions/lumiq; needs nothing but
# bash itself.

_lumiq()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local i options_ended= path lower
    local -a found
    COMPREPLY=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        [[ ${COMP_WORDS[i]} == -- ]] && options_ended=1
    done
    if [[ -z $options_ended && $prev == --lang ]]; then
        COMPREPLY=($(compgen -W "zh en" -- "$cur"))
        return 0
    fi
    if [[ -z $options_ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--list --lang --help --version --" -- "$cur"))
        return 0
    fi
    # The list file is any file; a picture is a folder or a file with one of
    # the extensions an import takes, in any case.
    mapfile -t found < <(compgen -f -- "$cur")
    for path in "${found[@]}"; do
        lower=${path,,}
        if [[ (-z $options_ended && $prev == --list) || -d $path || $lower =~ \.(jpg|jpeg|bmp|png|gif)$ ]]; then
            COMPREPLY+=("$path")
        fi
    done
    # Folders get their slash, names with spaces stay one word. Outside of an
    # interactive completion (the tests) compopt refuses; that is harmless.
    compopt -o filenames 2>/dev/null
    return 0
}
complete -F _lumiq lumiq

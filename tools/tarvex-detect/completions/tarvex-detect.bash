# bash completion for tarvex-detect

_tarvex_detect_engines() {
	"$1" engines 2>/dev/null | awk 'NR > 1 { print $3 }'
}

_tarvex_detect() {
	# Plain COMP_WORDS, so that the file works without the bash-completion package.
	local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD - 1]}"
	local -a words=("${COMP_WORDS[@]}")
	local cword=$COMP_CWORD

	# The options of the commands that scan: scan, report, explain, add and identify.
	local archives="--archive-depth --no-archives"
	# And those of the commands that keep results: scan, report and add.
	local cached="--cache --no-cache --cache-limit"
	local commands="engines games find channels options scan report explain add panel identify cache codes help"
	local common="-h --help --version --json --color --colour --config --target -d --debuglevel --debugflags --rows --no-user-rows --plugin"
	local scan="-r --recursive --max-depth --exclude --ndjson -q --quiet -j --jobs --timeout --shard --engine"
	local report="-r --recursive --engine --save --game --file --language --platform --extra"
	local explain="--engine"
	local add="-r --recursive -n --dry-run --extract-to"
	local panel="--set"
	local cache="--cache"

	case "$prev" in
	--archive-depth)
		return
		;;
	--config|--plugin|--rows|--cache)
		compopt -o filenames 2>/dev/null
		COMPREPLY=($(compgen -f -- "$cur"))
		return
		;;
	--file)
		compopt -o filenames 2>/dev/null
		COMPREPLY=($(compgen -f -- "$cur"))
		return
		;;
	--extract-to)
		compopt -o filenames 2>/dev/null
		COMPREPLY=($(compgen -d -- "$cur"))
		return
		;;
	--target|-d|--debuglevel|--debugflags|--max-depth|--exclude|-j|--jobs|--timeout|--shard|--cache-limit|--set|--game|--language|--platform|--extra)
		return
		;;
	--engine)
		COMPREPLY=($(compgen -W "$(_tarvex_detect_engines "${words[0]}")" -- "$cur"))
		return
		;;
	--color|--colour)
		COMPREPLY=($(compgen -W "auto always never" -- "$cur"))
		return
		;;
	esac

	local command="" position=0 i
	for ((i = 1; i < cword; i++)); do
		case "${words[i]}" in
		--config|--plugin|--rows|--cache|--cache-limit|--target|-d|--debuglevel|--debugflags|--max-depth|--exclude|-j|--jobs|--timeout|--shard|--engine|--set|--color|--colour|--game|--file|--language|--platform|--extra|--archive-depth)
			((i++))
			;;
		--extract-to)
			((i++))
			;;
		-*) ;;
		*)
			if [ -z "$command" ]; then
				command="${words[i]}"
			else
				((position++))
			fi
			;;
		esac
	done

	if [[ "$cur" == -* ]]; then
		local options="$common"
		case "$command" in
		scan) options="$options $scan $archives $cached" ;;
		report) options="$options $report $archives $cached" ;;
		explain) options="$options $explain $archives" ;;
		add) options="$options $add $archives $cached" ;;
		panel) options="$options $panel" ;;
		identify) options="$options $archives" ;;
		cache) options="$options $cache" ;;
		help) options="-h --help" ;;
		esac
		COMPREPLY=($(compgen -W "$options" -- "$cur"))
		return
	fi
	case "$command" in
	"")
		COMPREPLY=($(compgen -W "$commands" -- "$cur"))
		;;
	games|find|channels|options)
		[ "$position" -eq 0 ] && COMPREPLY=($(compgen -W "$(_tarvex_detect_engines "${words[0]}")" -- "$cur"))
		;;
	scan|report|add)
		# Directories, and archives and disc images, which are scanned as directories.
		compopt -o filenames 2>/dev/null
		COMPREPLY=($(compgen -f -- "$cur"))
		;;
	explain)
		compopt -o filenames 2>/dev/null
		[ "$position" -eq 0 ] && COMPREPLY=($(compgen -f -- "$cur"))
		;;
	identify)
		compopt -o filenames 2>/dev/null
		COMPREPLY=($(compgen -f -- "$cur"))
		;;
	cache)
		[ "$position" -eq 0 ] && COMPREPLY=($(compgen -W "clear prune" -- "$cur"))
		;;
	help)
		[ "$position" -eq 0 ] && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
		;;
	esac
}

complete -F _tarvex_detect tarvex-detect

# What the benchmark scripts share; source it. `repeat` is the number of
# runs per figure.

# The wall time of the fastest of `repeat` runs of the command, in seconds.
fastest() {
	local best=""
	for ((run = 0; run < repeat; run++)); do
		local start end
		start=$(date +%s.%N)
		"$@" >/dev/null 2>&1 || true
		end=$(date +%s.%N)
		best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.3f", b }')
	done
	echo "$best"
}
